#include "search/Directory.h"

#include <algorithm>
#include <unordered_set>

#include "model/Rounding.h"
#include "search/DisplayOrder.h"
#include "search/EntryForms.h"

using entry_forms::BuildingPrefix;
using entry_forms::kSquareWord;
using entry_forms::kStreetKind;
using entry_forms::Showable;
using entry_forms::ShowableFigure;
using entry_forms::Skipped;
using tarvelin::RoundToInt32;

namespace {

constexpr double kBuildingScale = 0.7;
constexpr int kStreetMargin = 60;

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

// Bounds of the figures a find can show, united; all 0 when there are none.
TMapRect UnitedBounds(const FigureRefs& figures) {
    TMapRect u;
    bool any = false;
    for (const TFigure* f : figures) {
        if (!ShowableFigure(*f)) continue;
        const TMapRect r = f->GetBounds();
        if (!any) u = r;
        u = {std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right),
             std::max(u.Bottom, r.Bottom)};
        any = true;
    }
    return u;
}

// The view fitted to the union of the selection's bounds, as find street sets it.
View FitSelection(const FigureRefs& selection, QSize image) {
    const int w = image.width(), h = image.height();
    const TMapRect u = UnitedBounds(selection);
    const double uw = static_cast<double>(u.Right) - u.Left,
                 uh = static_cast<double>(u.Bottom) - u.Top;
    // A street along one axis has no extent across it: the other side decides,
    // and a single point is shown at the largest scale.
    const double sx = uw > 0 ? (w - kStreetMargin) / uw : -1;
    const double sy = uh > 0 ? (h - kStreetMargin) / uh : -1;
    View v;
    if (sx < 0 && sy < 0)
        v.Scale = kLargestScale;
    else if (sx < 0)
        v.Scale = sy;
    else if (sy < 0)
        v.Scale = sx;
    else
        v.Scale = sy < sx ? sy : sx;
    if (v.Scale > kLargestScale) v.Scale = kLargestScale;
    v.GlobalOffX = RoundToInt32(u.Left * v.Scale + (uw * v.Scale - w) / 2);
    v.GlobalOffY = RoundToInt32(u.Top * v.Scale + (uh * v.Scale - h) / 2);
    return v;
}

}  // namespace

const TLayer* FindLayer(const TownMap& map, const std::string& name) {
    for (const auto& layer : map.Layers())
        if (layer->Name == name) return layer.get();
    return nullptr;
}

bool ListHasItem(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::string StreetEntryOf(std::string_view n) {
    // An empty name has no first or last character: it gives no entry.
    if (Skipped(n) || n.back() == ' ') return {};
    return entry_forms::StreetEntryOfPart(std::string_view(n).substr(0, n.rfind(' ')));
}

std::vector<std::string> StreetEntries(const TownMap& map) {
    const TLayer& homes = map.Layer(LayerRole::Homes);
    const TLayer& roads = map.Layer(LayerRole::Roads);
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
        if (kind != kSquareWord) coveredStreets.insert(street);
    }
    EntryList list;
    for (size_t i = 0; i < homes.Names.size(); ++i) {
        if (!Showable(homes, i)) continue;
        std::string entry = StreetEntryOf(homes.Names[i]);
        if (entry.empty()) continue;
        const bool street =
            entry.size() > kStreetKind.size() &&
            entry.compare(entry.size() - kStreetKind.size(), std::string::npos, kStreetKind) == 0;
        // "Садовая Улица" from "Садовая 12" finds no road where the street
        // is a lane; its houses are under "Садовая Переулок".
        if (street && !roadEntrySet.count(entry) &&
            coveredStreets.count(entry.substr(0, entry.size() - kStreetKind.size())))
            continue;
        list.Add(std::move(entry));
    }
    for (std::string& e : roadEntries) list.Add(std::move(e));
    return list.Take();
}

std::vector<std::string> HouseEntries(const TownMap& map, const std::string& street) {
    const TLayer& homes = map.Layer(LayerRole::Homes);
    EntryList list;
    const std::string prefix = BuildingPrefix(street);
    if (prefix.empty()) return {};
    for (size_t i = 0; i < homes.Names.size(); ++i) {
        const std::string_view n = homes.Names[i];
        if (Skipped(n) || !Showable(homes, i)) continue;
        if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view h = std::string_view(n).substr(prefix.size());
        // Find building trims blanks off the house too: a number holding
        // one could never be found again.
        if (h.find(' ') == std::string_view::npos && entry_forms::ListableHouse(h))
            list.Add(entry_forms::HouseEntryOf(h));
    }
    return list.Take();
}

std::vector<std::string> SortedForDisplay(std::vector<std::string> entries) {
    const std::vector<uint32_t> order = DisplayOrder().Order({entries.begin(), entries.end()});
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (uint32_t i : order) out.push_back(std::move(entries[i]));
    return out;
}

std::string BuildingName(const std::string& t, const std::string& house) {
    if (t.rfind(' ') == std::string::npos) return {};
    // The house text without leading and trailing blanks and control characters.
    size_t a = 0, b = house.size();
    while (a < b && static_cast<unsigned char>(house[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(house[b - 1]) <= ' ') --b;
    return BuildingPrefix(t) + house.substr(a, b - a);
}

std::string RoadName(const std::string& t) {
    const size_t p = t.rfind(' ');
    if (p == std::string::npos) return {};
    return t.substr(p + 1) + " " + t.substr(0, p);
}

const TFigure* FindFigureByName(const std::string& name, const TLayer& layer) {
    for (size_t i = 0; i < layer.Names.size() && i < layer.Figures.size(); ++i)
        if (layer.Names[i] == name && Showable(layer, i)) return layer.Figures[i].get();
    return nullptr;
}

std::optional<View> ShowBuildingView(const TownMap& map, const std::string& name, QSize image,
                                     FigureRefs& selection) {
    const TLayer& layer = map.Layer(LayerRole::Homes);
    const TFigure* figure = FindFigureByName(name, layer);
    if (!figure) return std::nullopt;
    const TMapRect r = figure->GetBounds();
    View v;
    v.Scale = kBuildingScale;
    v.GlobalOffX = RoundToInt32(
        r.Left * v.Scale + ((static_cast<double>(r.Right) - r.Left) * v.Scale - image.width()) / 2);
    v.GlobalOffY = RoundToInt32(
        r.Top * v.Scale + ((static_cast<double>(r.Bottom) - r.Top) * v.Scale - image.height()) / 2);
    SelectByName(selection, layer, figure->Index);
    return v;
}

std::optional<View> ShowStreetView(const TownMap& map, const std::string& name, QSize image,
                                   FigureRefs& selection) {
    const TLayer& layer = map.Layer(LayerRole::Roads);
    const TFigure* figure = FindFigureByName(name, layer);
    if (!figure) return std::nullopt;
    SelectByName(selection, layer, figure->Index);
    return FitSelection(selection, image);
}

std::vector<int> StreetBuildings(const std::string& street, const TLayer& homes) {
    std::vector<int> found;
    for (size_t i = 0; i < homes.Names.size(); ++i)
        if (Showable(homes, i) && StreetEntryOf(homes.Names[i]) == street)
            found.push_back(static_cast<int>(i));
    return found;
}

std::optional<View> ShowStreetEntryView(const TownMap& map, const std::string& street, QSize image,
                                        FigureRefs& selection) {
    const std::string road = RoadName(street);
    if (!road.empty())
        if (auto view = ShowStreetView(map, road, image, selection)) return view;
    const TLayer& homes = map.Layer(LayerRole::Homes);
    const std::vector<int> buildings = StreetBuildings(street, homes);
    if (buildings.empty()) return std::nullopt;
    ClearSelection(selection);
    for (int i : buildings) selection.push_back(homes.Figures[static_cast<size_t>(i)].get());
    return FitSelection(selection, image);
}
