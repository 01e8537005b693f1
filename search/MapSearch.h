#pragma once

// What the address field finds: the lists' addresses (search/AddressMatcher.h)
// and the map's places (search/PlaceMatcher.h), in one ranking. A place
// ranks below an address typed whole (every word of its name typed in full,
// in its own letters or through a reading in another script) and above any
// found through a typo; an address typed in part (a word by its beginning,
// or a word of its name left out) comes after a place typed whole and
// before one typed in part.

#include <QString>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "search/AddressMatcher.h"
#include "search/MapLists.h"
#include "search/PlaceMatcher.h"

namespace tarvelin::search {

constexpr size_t kNoPlace = std::numeric_limits<size_t>::max();

struct SearchMatch {
    // An address, or nothing for a place.
    std::optional<AddressMatch> address;
    size_t place = kNoPlace;  // in the places layer, for a place
    WordFit words;

    bool IsPlace() const { return place != kNoPlace; }
};

// The addresses and places, each in its own ranking, merged as above; at
// most `limit`.
std::vector<SearchMatch> MergeMatches(const std::vector<AddressMatch>& addresses,
                                      const std::vector<PlaceMatch>& places, size_t limit);

// What the field shows for typed text on the map of those lists, the
// places nearest to (middleX, middleY) first among equals.
std::vector<SearchMatch> FindInMap(const MapLists& lists, const QString& typed, double middleX,
                                   double middleY, size_t limit = AddressMatcher::kDefaultLimit);

}  // namespace tarvelin::search
