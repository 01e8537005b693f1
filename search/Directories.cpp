#include "search/Directories.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "search/Directory.h"
#include "search/DisplayOrder.h"
#include "search/EntryForms.h"
#include "search/TextIds.h"

using entry_forms::BuildingPrefix;
using entry_forms::HouseEntryOf;
using entry_forms::kSquarePrefix;
using entry_forms::kSquareWord;
using entry_forms::ListableHouse;
using entry_forms::Showable;
using entry_forms::Skipped;
using entry_forms::StreetEntryOfPart;

namespace {

constexpr uint32_t kNone = TextIds::kNone;

// What the buildings' names hold: their street parts (the name before its
// last blank, or all of a name without one) and the house numbers after
// them, as pairs in the order met, repeats included.
struct BuildingNames {
    TextIds parts, numbers;
    struct House {
        uint32_t part, number;
    };
    std::vector<House> houses;
};

BuildingNames ReadBuildings(const TLayer* homes) {
    BuildingNames b;
    if (!homes) return b;
    b.houses.reserve(homes->Names.size());
    for (size_t i = 0; i < homes->Names.size(); ++i) {
        const std::string_view n = homes->Names[i];
        // A name ending in a blank gives neither a street nor a house.
        if (Skipped(n) || n.back() == ' ' || !Showable(*homes, i)) continue;
        const size_t blank = n.rfind(' ');
        const uint32_t part = b.parts.Of(n.substr(0, blank));
        if (blank == std::string_view::npos) continue;
        const std::string_view house = n.substr(blank + 1);
        if (ListableHouse(house)) b.houses.push_back({part, b.numbers.Of(house)});
    }
    return b;
}

// The houses stably sorted by key, keys below `keys`, by counting.
template <class Key>
std::vector<BuildingNames::House> SortedByKey(const std::vector<BuildingNames::House>& houses,
                                              size_t keys, Key key) {
    std::vector<uint32_t> start(keys + 1, 0);
    for (const auto& h : houses) ++start[key(h) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<BuildingNames::House> out(houses.size());
    for (const auto& h : houses) out[start[key(h)]++] = h;
    return out;
}

// Every street part's house numbers, each once, in display order, numbers
// the order cannot tell apart in the order met: the runs of one part, and
// where each part's run starts (one start more than there are parts).
struct HouseRuns {
    std::vector<uint32_t> numbers;
    std::vector<uint32_t> start;
};

HouseRuns ListedHouses(const BuildingNames& b, const std::vector<uint32_t>& numberRanks) {
    const size_t parts = b.parts.Texts().size();
    // Sorting stably by rank, then by part, orders by part, rank and the order met.
    const uint32_t ranks =
        numberRanks.empty() ? 0 : *std::max_element(numberRanks.begin(), numberRanks.end()) + 1;
    const auto byPart = SortedByKey(
        SortedByKey(b.houses, ranks, [&](const auto& h) { return numberRanks[h.number]; }), parts,
        [](const auto& h) { return h.part; });
    HouseRuns runs;
    runs.numbers.reserve(byPart.size());
    runs.start.assign(parts + 1, 0);
    // A number repeated under a part has one rank: only its first meeting stays.
    std::vector<uint32_t> lastPart(b.numbers.Texts().size(), kNone);
    for (const auto& h : byPart) {
        if (lastPart[h.number] == h.part) continue;
        lastPart[h.number] = h.part;
        runs.numbers.push_back(h.number);
        ++runs.start[h.part + 1];
    }
    std::partial_sum(runs.start.begin(), runs.start.end(), runs.start.begin());
    return runs;
}

// The roads' street entries in the order met, each once, and the streets
// that a road of another kind than a square bears.
struct RoadNames {
    std::vector<std::string> entries;
    std::unordered_set<std::string> entrySet;
    std::unordered_set<std::string_view> coveredStreets;
};

RoadNames ReadRoads(const TLayer* roads) {
    RoadNames r;
    if (!roads) return r;
    TextIds names;
    for (size_t i = 0; i < roads->Names.size(); ++i) {
        const std::string_view n = roads->Names[i];
        // Without a blank there is no kind word to move behind the street's
        // name: find street could never rebuild it.
        if (Skipped(n) || n.find(' ') == std::string_view::npos || !Showable(*roads, i)) continue;
        names.Of(n);
    }
    // Moving the first word behind the rest tells distinct names apart, so
    // distinct names give distinct entries.
    for (const std::string_view n : names.Texts()) {
        const size_t blank = n.find(' ');
        const std::string_view kind = n.substr(0, blank), street = n.substr(blank + 1);
        std::string entry = std::string(street).append(" ").append(kind);
        r.entrySet.insert(entry);
        r.entries.push_back(std::move(entry));
        if (kind != kSquareWord) r.coveredStreets.insert(street);
    }
    return r;
}

// The street entries in the order StreetEntries gives them: a street part
// gives one entry, and distinct parts distinct entries.
std::vector<std::string> StreetList(const BuildingNames& b, RoadNames& r) {
    std::vector<std::string> list;
    std::unordered_set<std::string> fromBuildings;
    for (const std::string_view part : b.parts.Texts()) {
        std::string entry = StreetEntryOfPart(part);
        // "Садовая Улица" from "Садовая 12" finds no road where the street
        // is a lane; its houses are under "Садовая Переулок".
        if (!part.starts_with(kSquarePrefix) && !r.entrySet.count(entry) &&
            r.coveredStreets.count(part))
            continue;
        fromBuildings.insert(entry);
        list.push_back(std::move(entry));
    }
    for (std::string& e : r.entries)
        if (!fromBuildings.count(e)) list.push_back(std::move(e));
    return list;
}

std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

}  // namespace

const std::vector<std::string>& Directories::HousesOf(const std::string& street) const {
    static const std::vector<std::string> kNoHouses;
    const auto it = std::find(streets.begin(), streets.end(), street);
    return it == streets.end() ? kNoHouses : houses[static_cast<size_t>(it - streets.begin())];
}

Directories BuildDirectories(const TownMap& map) {
    const BuildingNames buildings = ReadBuildings(FindLayer(map, LayerName(LayerRole::Homes)));
    RoadNames roads = ReadRoads(FindLayer(map, LayerName(LayerRole::Roads)));
    std::vector<std::string> streets = StreetList(buildings, roads);

    const auto& numbers = buildings.numbers.Texts();
    std::vector<std::string> houseEntries;
    houseEntries.reserve(numbers.size());
    for (const std::string_view n : numbers) houseEntries.push_back(HouseEntryOf(n));
    const DisplayOrder displayOrder;
    const HouseRuns runs = ListedHouses(buildings, displayOrder.Ranks(Views(houseEntries)));
    const std::vector<uint32_t> streetRanks = displayOrder.Ranks(Views(streets));

    std::vector<uint32_t> order(streets.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return streetRanks[a] < streetRanks[b]; });
    Directories d;
    d.streets.reserve(streets.size());
    d.houses.reserve(streets.size());
    for (const uint32_t s : order) {
        const std::string prefix = BuildingPrefix(streets[s]);
        // The prefix is the part and the blank after it.
        const uint32_t part =
            prefix.empty()
                ? kNone
                : buildings.parts.Find(std::string_view(prefix).substr(0, prefix.size() - 1));
        std::vector<std::string>& houses = d.houses.emplace_back();
        if (part != kNone) {
            houses.reserve(runs.start[part + 1] - runs.start[part]);
            for (uint32_t k = runs.start[part]; k < runs.start[part + 1]; ++k)
                houses.push_back(houseEntries[runs.numbers[k]]);
        }
        d.streets.push_back(std::move(streets[s]));
    }
    return d;
}

std::vector<search::StreetWithHouses> StreetsWithHouses(const Directories& directories) {
    std::vector<search::StreetWithHouses> out;
    out.reserve(directories.streets.size());
    for (size_t s = 0; s < directories.streets.size(); ++s)
        out.push_back({directories.streets[s], directories.houses[s]});
    return out;
}
