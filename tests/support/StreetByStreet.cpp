#include "tests/support/StreetByStreet.h"

#include <string_view>
#include <unordered_set>

#include "search/Directory.h"
#include "search/EntryForms.h"

using namespace tarvelin;

using entry_forms::BuildingPrefix;
using entry_forms::FixedWords;
using entry_forms::FixedWordsOf;
using entry_forms::Showable;
using entry_forms::Skipped;

namespace {

// A list that adds a text only when no entry equals it, in constant time.
class EntryList {
  public:
    void Add(std::string text) {
        if (seen_.insert(text).second) entries_.push_back(std::move(text));
    }
    std::vector<std::string> Take() { return std::move(entries_); }

  private:
    std::vector<std::string> entries_;
    std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<std::string> StreetEntries(const TownMap& map) {
    const TLayer& homes = map.Layer(LayerRole::Homes);
    const TLayer& roads = map.Layer(LayerRole::Roads);
    const FixedWords& words = FixedWordsOf(map.Encoding());
    const std::string streetKind = std::string(" ").append(words.streetWord);
    // The roads' entries, and the streets whose houses a road's entry lists.
    std::vector<std::string> roadEntries;
    std::unordered_set<std::string> coveredStreets, roadEntrySet;
    for (size_t i = 0; i < roads.Names.size(); ++i) {
        const std::string_view n = roads.Names[i];
        if (Skipped(n) || !Showable(roads, i)) continue;
        const size_t blank = n.find(' ');
        // A road name without a blank has no kind word to move behind the
        // street's name; find street could never rebuild it, so it is not listed.
        if (blank == std::string::npos) continue;
        const std::string kind(n.substr(0, blank)), street(n.substr(blank + 1));
        roadEntries.push_back(std::string(street).append(" ").append(kind));
        roadEntrySet.insert(roadEntries.back());
        if (kind != words.squareWord) coveredStreets.insert(street);
    }
    EntryList list;
    for (size_t i = 0; i < homes.Names.size(); ++i) {
        if (!Showable(homes, i)) continue;
        std::string entry = StreetEntryOf(homes.Names[i], map.Encoding());
        if (entry.empty()) continue;
        const bool street =
            entry.size() > streetKind.size() &&
            entry.compare(entry.size() - streetKind.size(), std::string::npos, streetKind) == 0;
        // "Садовая Улица" from "Садовая 12" finds no road where the street
        // is a lane; its houses are under "Садовая Переулок".
        if (street && !roadEntrySet.count(entry) &&
            coveredStreets.count(entry.substr(0, entry.size() - streetKind.size())))
            continue;
        list.Add(std::move(entry));
    }
    for (std::string& e : roadEntries) list.Add(std::move(e));
    return list.Take();
}

std::vector<std::string> HouseEntries(const TownMap& map, const std::string& street) {
    const TLayer& homes = map.Layer(LayerRole::Homes);
    EntryList list;
    const std::string prefix = BuildingPrefix(street, map.Encoding());
    if (prefix.empty()) return {};
    for (size_t i = 0; i < homes.Names.size(); ++i) {
        const std::string_view n = homes.Names[i];
        if (Skipped(n) || !Showable(homes, i)) continue;
        if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view h = std::string_view(n).substr(prefix.size());
        // Find building trims blanks off the house too: a number holding
        // one could never be found again.
        if (h.find(' ') == std::string_view::npos && entry_forms::ListableHouse(h))
            list.Add(entry_forms::HouseEntryOf(h, map.Encoding()));
    }
    return list.Take();
}
