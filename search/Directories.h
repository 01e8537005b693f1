#pragma once

// The street list and every street's house list, made in one pass over the
// map's names and sorted the way the lists show them: what the window fills
// its two lists from and what the address matcher indexes. Made once per
// load; entries are bytes in the map's encoding.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/TownMap.h"
#include "search/AddressMatcher.h"

namespace tarvelin {

// The street entries come from the buildings' and then the roads' names, each
// once. A building's "… Улица" entry is left out where a road of another
// kind than a square bears that street's name and no "Улица" does: its
// houses are listed, and found, under the road's entry. A street's house
// entries are the house numbers of the buildings whose name is the entry's
// street and number. (tests/support/StreetByStreet.h makes the same lists
// the plain way, street by street.)
struct Directories {
    // How the map's names read and show: the entries' encoding, and whether
    // street entries show their kinds.
    MapNaming naming;
    // The street entries, sorted for display (SortedStreets).
    std::vector<std::string> streets;
    // Every house entry, once. A street's houses are a run of positions in
    // `houseTexts`, held in `housesInRuns`; streets whose buildings' names
    // begin alike ("Садовая Улица", "Садовая Переулок") share one run.
    std::vector<std::string> houseTexts;
    std::vector<uint32_t> housesInRuns;
    struct Run {
        uint32_t begin = 0, end = 0;  // in housesInRuns
    };
    std::vector<Run> houseRuns;  // at each street's position

    // The house entries of the street at that position, sorted for display.
    std::vector<std::string> HousesAt(size_t street) const;
    // The same for a street entry, found by comparing it with every street
    // entry; empty for a text that is none.
    std::vector<std::string> HousesOf(const std::string& street) const;
    // The street at that position with its houses, keyed by its run.
    search::StreetWithHouses StreetAt(size_t street) const;
    // The key of the street's run: streets of one run share one house list.
    uint64_t ListKeyAt(size_t street) const;
};

// Linear in the number of names, besides sorting the distinct entries.
Directories BuildDirectories(const TownMap& map);

// The address matcher over these lists, reading them street by street.
std::unique_ptr<search::AddressMatcher> MakeAddressMatcher(const Directories& directories);

}  // namespace tarvelin
