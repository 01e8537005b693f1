#pragma once

// Finds the street and house entries that a typed address names, however it
// is typed: "садовая 12", "ул. Садовая, 12", "Садовая ул 12/1", "12 садовая",
// "пр-т Мира 5", "Sendlinger Str. 25", with letter case, marks (ё and е, ä
// and a), ß and ss, ä and ae, and one typo in a long word not mattering, and
// a word of another script typed in Latin letters ("moskva") ranked below
// one typed in its own. Works on the entries exactly as the street and
// house lists hold them (bytes in the map's encoding, in the lists' shown
// order) and returns them so.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/MapNaming.h"
#include "search/WordAssignment.h"
#include "search/WordIndex.h"

namespace tarvelin::search {

// One street entry ("Садовая Улица") and its house entries ("  12  ", "  12/1"),
// both in the order the lists show them.
struct StreetWithHouses {
    std::string street;
    std::vector<std::string> houses;
    // Streets given one key share one house list, kept once: the houses of
    // the first of them stand for all, and the others may leave theirs
    // empty. A street without a key has a list of its own.
    std::optional<uint64_t> listKey = std::nullopt;
};

constexpr size_t kNoHouse = std::numeric_limits<size_t>::max();

struct AddressMatch {
    size_t streetIndex;  // in the street list
    size_t houseIndex;   // in that street's house list, or kNoHouse for the street alone
    std::string street;  // the entries as listed; house empty for the street alone
    std::string house;
    WordFit words{};  // how the typed words matched the street's
};

class AddressMatcher {
  public:
    // Folds and indexes the entries once, with the other readings of their
    // words (search/EntryReadings.h); linear in their number. `naming` tells
    // how the entries read: their encoding, and whether a street entry's
    // last word is a kind shown, and typed, or one the map does not show.
    explicit AddressMatcher(std::vector<StreetWithHouses> streets, const MapNaming& naming = {});
    // The same, reading the streets one at a time, so that the entries of a
    // large city are never all copied at once.
    AddressMatcher(size_t count, const std::function<StreetWithHouses(size_t)>& streetAt,
                   const MapNaming& naming = {});

    // The best matches for typed text, at most `limit`, best first; empty for
    // a miss or for text without a word.
    //
    // Ranking: fewer words matched only through a reading in another
    // script, then fewer words matched by a typo, then fewer matched only by
    // their beginning, then fewer of the street's words left untyped; then a
    // street of the kind typed (when one was) before others; then the street
    // alone before its houses, a house number typed in full before one that
    // only begins with it; then a street whose name holds more of the words
    // as they were typed (letter case aside: "Révoires" before "Revoires");
    // then the lists' order. Text with a house number
    // gives houses; text without one gives the streets alone first, then
    // the houses of the first street while the limit allows.
    std::vector<AddressMatch> Find(const QString& typed, size_t limit = kDefaultLimit) const;

    static constexpr size_t kDefaultLimit = 10;

  private:
    struct IndexedStreet {
        uint32_t firstWord;  // in words_
        uint32_t wordCount;  // words of the name, the kind not counted
        uint32_t kindWord;   // dictionary id of the kind word, or kNoWord
        int kind;            // KindId of the kind word
        uint32_t houseList;  // in houseLists_
    };
    static constexpr uint32_t kNoWord = std::numeric_limits<uint32_t>::max();

    // A house list, kept once for all the streets that share it: a street's
    // houses are those of the buildings named by its name without the kind
    // ("Садовая 12" for "Садовая Улица" and "Садовая Переулок" alike), and
    // the lists of a large city hold millions of entries.
    struct HouseList {
        uint32_t firstKey;  // in keyStarts_
        uint32_t count;
    };
    struct HouseHit;

    uint32_t AddHouseList(const std::vector<std::string>& houses);
    size_t HouseCount(size_t street) const { return houseLists_[indexed_[street].houseList].count; }
    // The house entry of that key, and the entry of the street's house h, as listed.
    std::string_view HouseEntry(size_t key) const;
    std::string HouseAt(size_t street, size_t h) const;
    std::vector<HouseHit> HouseHits(const HouseList& list, const std::string& typed) const;

    NameEncoding encoding_;
    std::vector<std::string> streets_;  // the street entries, as listed
    // Per street, the words of its name as spelt (FoldCase), by ids: street
    // s's are spellingWords_[spellingStarts_[s], spellingStarts_[s + 1]).
    std::unordered_map<std::string, uint32_t> spellingIds_;
    std::vector<uint32_t> spellingWords_;
    std::vector<uint32_t> spellingStarts_ = {0};
    std::vector<IndexedStreet> indexed_;
    // The words of the streets' names and their kinds, by street.
    WordIndex words_;
    std::vector<HouseList> houseLists_;
    std::vector<uint32_t> keyStarts_;  // where each HouseKey starts in keyText_, and its end
    std::string keyText_;
    // Each house list's entries as listed, parallel to the keys: kept once
    // for all the streets that share the list, in one text, not as strings.
    std::vector<uint32_t> houseStarts_;
    std::string houseText_;
};

}  // namespace tarvelin::search
