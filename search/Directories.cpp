#include "search/Directories.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "search/DisplayOrder.h"
#include "search/EntryForms.h"
#include "search/HouseRuns.h"
#include "search/TextIds.h"

namespace tarvelin {

using entry_forms::FixedWords;
using entry_forms::FixedWordsOf;
using entry_forms::HouseEntryOf;
using entry_forms::ListableHouse;
using entry_forms::ShowableFigure;
using entry_forms::Skipped;
using entry_forms::StreetEntryOfPart;

namespace {

constexpr uint32_t kNone = TextIds::kNone;

// Calls f with each name of the layer that leads somewhere: one that gives
// an entry at all, borne by a figure a find can show.
template <class F>
void ForEachListableName(const TLayer& layer, F f) {
    const size_t count = std::min(layer.Names.size(), layer.Figures.size());
    const auto& names = layer.Names;
    const auto& figures = layer.Figures;
    // Each figure lies apart from the next: reading one to learn whether a
    // find can show it would wait for memory every time, unless it was asked
    // for some way ahead.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            __builtin_prefetch(&*figures[i + kAhead]);
            __builtin_prefetch(names[i + kAhead].data());
        }
        const std::string_view name = names[i];
        if (!Skipped(name) && ShowableFigure(*figures[i])) f(name);
    }
}

// What the buildings' names hold: their street parts (the name before its
// last blank, or all of a name without one) and the house numbers after
// them, part by part in the order met, repeats included.
struct BuildingNames {
    TextIds parts, numbers;
    PartHouses houses;
};

BuildingNames ReadBuildings(const TLayer& homes) {
    BuildingNames b;
    ForEachListableName(homes, [&](std::string_view n) {
        // A name ending in a blank gives neither a street nor a house.
        if (n.back() == ' ') return;
        const size_t blank = n.rfind(' ');
        const uint32_t part = b.parts.OfRepeated(n.substr(0, blank));
        if (blank == std::string_view::npos) return;
        const std::string_view house = n.substr(blank + 1);
        if (ListableHouse(house)) b.houses.Add(part, b.numbers.Of(house));
    });
    return b;
}

// The roads' names, each once, in the order met, and the streets that the
// roads bear as an "Улица" and as another kind than a square.
struct RoadNames {
    TextIds names, streets, coveredStreets;
};

RoadNames ReadRoads(const TLayer& roads, const FixedWords& words) {
    RoadNames r;
    ForEachListableName(roads, [&](std::string_view n) {
        // Without a blank there is no kind word to move behind the street's
        // name: find street could never rebuild it.
        if (n.find(' ') != std::string_view::npos) r.names.OfRepeated(n);
    });
    for (uint32_t id = 0; id < r.names.size(); ++id) {
        const std::string_view n = r.names.Text(id);
        const size_t blank = n.find(' ');
        const std::string_view kind = n.substr(0, blank), street = n.substr(blank + 1);
        if (kind == words.streetWord) r.streets.Of(street);
        if (kind != words.squareWord) r.coveredStreets.Of(street);
    }
    return r;
}

// A street entry, and the street part whose buildings it lists, or kNone.
struct StreetEntry {
    std::string text;
    uint32_t part;
};

// The street entries in the order they are first met. Distinct street
// parts give distinct entries, and so do distinct road names, since moving
// the first word behind the rest tells them apart.
std::vector<StreetEntry> StreetList(const BuildingNames& b, const RoadNames& r,
                                    NameEncoding encoding) {
    const FixedWords& words = FixedWordsOf(encoding);
    std::vector<StreetEntry> list;
    list.reserve(b.parts.size() + r.names.size());
    for (uint32_t id = 0; id < b.parts.size(); ++id) {
        const std::string_view part = b.parts.Text(id);
        const bool square = part.starts_with(words.squarePrefix);
        // "Садовая Улица" from "Садовая 12" finds no road where the street
        // is a lane; its houses are under "Садовая Переулок".
        if (!square && r.streets.Find(part) == kNone && r.coveredStreets.Find(part) != kNone)
            continue;
        list.push_back({StreetEntryOfPart(part, encoding), id});
    }
    for (uint32_t id = 0; id < r.names.size(); ++id) {
        const std::string_view n = r.names.Text(id);
        const size_t blank = n.find(' ');
        const std::string_view kind = n.substr(0, blank), street = n.substr(blank + 1);
        // The buildings of a square are named "пл." and the square's name.
        const bool square = kind == words.squareWord;
        const uint32_t part = square ? b.parts.Find(std::string(words.squarePrefix).append(street))
                                     : b.parts.Find(street);
        // The part's own entry is this one: "Садовая" and "Улица Садовая",
        // "пл.Речная" and "Площадь Речная".
        if (part != kNone &&
            (square || (kind == words.streetWord && !street.starts_with(words.squarePrefix))))
            continue;
        list.push_back({std::string(street).append(" ").append(kind), part});
    }
    return list;
}

}  // namespace

std::vector<std::string> Directories::HousesAt(size_t street) const {
    std::vector<std::string> out;
    const Run run = houseRuns[street];
    out.reserve(run.end - run.begin);
    for (uint32_t k = run.begin; k < run.end; ++k) out.push_back(houseTexts[housesInRuns[k]]);
    return out;
}

std::vector<std::string> Directories::HousesOf(const std::string& street) const {
    const auto it = std::find(streets.begin(), streets.end(), street);
    if (it == streets.end()) return {};
    return HousesAt(static_cast<size_t>(it - streets.begin()));
}

search::StreetWithHouses Directories::StreetAt(size_t street) const {
    return {streets[street], HousesAt(street), ListKeyAt(street)};
}

uint64_t Directories::ListKeyAt(size_t street) const {
    // An empty run may begin where another run does: both ends tell them apart.
    const Run run = houseRuns[street];
    return uint64_t{run.begin} << 32 | run.end;
}

Directories BuildDirectories(const TownMap& map) {
    const NameEncoding encoding = map.Encoding();
    const BuildingNames buildings = ReadBuildings(map.Layer(LayerRole::Homes));
    const RoadNames roads = ReadRoads(map.Layer(LayerRole::Roads), FixedWordsOf(encoding));
    std::vector<StreetEntry> streets = StreetList(buildings, roads, encoding);

    Directories d;
    d.naming = map.Naming();
    d.houseTexts.reserve(buildings.numbers.size());
    for (uint32_t id = 0; id < buildings.numbers.size(); ++id)
        d.houseTexts.push_back(HouseEntryOf(buildings.numbers.Text(id), encoding));
    const DisplayOrder displayOrder(encoding);
    const std::vector<uint32_t> houseRanks =
        displayOrder.Ranks({d.houseTexts.begin(), d.houseTexts.end()});
    HouseRuns runs = HouseRunsOf(buildings.houses, buildings.parts.size(), houseRanks);
    d.housesInRuns = std::move(runs.numbers);

    std::vector<std::string_view> texts;
    texts.reserve(streets.size());
    for (const StreetEntry& s : streets)
        texts.push_back(entry_forms::ShownStreet(s.text, map.Naming()));
    const std::vector<uint32_t> order = displayOrder.Order(texts);
    d.streets.reserve(streets.size());
    d.houseRuns.reserve(streets.size());
    for (const uint32_t s : order) {
        const uint32_t part = streets[s].part;
        d.houseRuns.push_back(part == kNone
                                  ? Directories::Run{}
                                  : Directories::Run{runs.start[part], runs.start[part + 1]});
        d.streets.push_back(std::move(streets[s].text));
    }
    return d;
}

std::unique_ptr<search::AddressMatcher> MakeAddressMatcher(const Directories& directories) {
    // Streets of one run share its list: only the first of them copies the houses.
    std::unordered_set<uint64_t> given;
    return std::make_unique<search::AddressMatcher>(
        directories.streets.size(),
        [&](size_t s) {
            const uint64_t key = directories.ListKeyAt(s);
            if (given.insert(key).second) return directories.StreetAt(s);
            return search::StreetWithHouses{directories.streets[s], {}, key};
        },
        directories.naming);
}

}  // namespace tarvelin
