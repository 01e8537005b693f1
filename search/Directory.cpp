/*
 * Turns an entry from the street or house list back into the name the map holds, finds the figures
 * bearing it, and works out the scale and offsets that bring them into an image; it also puts
 * entries in display order. For a street entry the road layer is tried first, through the rebuilt
 * road name, and the buildings whose names yield that entry stand in when no road is found. A find
 * that fails returns nothing and leaves the caller's selection as it was. The selection holds
 * plain pointers to figures the map's layers own, so it must not outlive them.
 */
#include "search/Directory.h"

#include <algorithm>

#include "model/Rounding.h"
#include "search/DisplayOrder.h"
#include "search/EntryForms.h"

namespace tarvelin {

using entry_forms::BuildingPrefix;
using entry_forms::Showable;
using entry_forms::ShowableFigure;
using entry_forms::Skipped;
using tarvelin::RoundToInt32;

namespace {

constexpr double kBuildingScale = 0.7;
// Taken off the image's width and height as a whole; since the view is centred, half of it, 30,
// stays free on each side of the side that decides the scale.
constexpr int kStreetMargin = 60;

// Bounds of the figures a find can show, united; all 0 when there are none.
TMapRect UnitedBounds(const FigureRefs& figures) {
    TMapRect u;
    bool any = false;
    for (const TFigure* f : figures) {
        if (!ShowableFigure(*f)) continue;
        const TMapRect r = f->GetBounds();
        // The first rectangle is taken whole: united with the zeros of a fresh one, a figure
        // spanning 100 to 200 would give 0 to 200.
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
    // A very short street would otherwise be enlarged past the scale that a single point gets.
    if (v.Scale > kLargestScale) v.Scale = kLargestScale;
    // Centres the bounds: 1600 units across in an image 860 wide give scale 0.5, and the offset is
    // Left * 0.5 + (800 - 860) / 2, which is 30 before the street's left edge.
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

std::string StreetEntryOf(std::string_view n, NameEncoding encoding) {
    // An empty name has no first or last character: it gives no entry.
    if (Skipped(n) || n.back() == ' ') return {};
    // Without a blank rfind gives npos, and substr then keeps the whole name as the street part.
    return entry_forms::StreetEntryOfPart(std::string_view(n).substr(0, n.rfind(' ')), encoding);
}

namespace {

// The entries in the order of the texts shown for them.
std::vector<std::string> InOrderOf(std::vector<std::string> entries,
                                   const std::vector<std::string_view>& shown,
                                   NameEncoding encoding) {
    // The order must be complete before the first entry is moved out, because the shown texts are
    // views that may point into the entries.
    const std::vector<uint32_t> order = DisplayOrder(encoding).Order(shown);
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (uint32_t i : order) out.push_back(std::move(entries[i]));
    return out;
}

}  // namespace

std::vector<std::string> SortedForDisplay(std::vector<std::string> entries, NameEncoding encoding) {
    const std::vector<std::string_view> shown(entries.begin(), entries.end());
    // Moving the vector hands over its elements in place, so the views stay valid; a copy here
    // would leave them on the old strings.
    return InOrderOf(std::move(entries), shown, encoding);
}

std::vector<std::string> SortedStreets(std::vector<std::string> entries, const MapNaming& naming) {
    std::vector<std::string_view> shown;
    shown.reserve(entries.size());
    for (const std::string& e : entries) shown.push_back(entry_forms::ShownStreet(e, naming));
    return InOrderOf(std::move(entries), shown, naming.Encoding);
}

std::string StreetEntryShownAs(const std::vector<std::string>& streets, const MapNaming& naming,
                               const std::string& shown) {
    if (naming.ShowKinds) return shown;
    // With kinds hidden, several entries can show the same text; the first in the list's order is
    // taken.
    for (const std::string& entry : streets)
        if (entry_forms::ShownStreet(entry, naming) == shown) return entry;
    return shown;
}

std::string BuildingName(const std::string& t, const std::string& house, NameEncoding encoding) {
    if (t.rfind(' ') == std::string::npos) return {};
    // The house text without leading and trailing blanks and control characters.
    size_t a = 0, b = house.size();
    while (a < b && static_cast<unsigned char>(house[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(house[b - 1]) <= ' ') --b;
    // The bytes are compared as unsigned because letters from 0x80 up would be negative in a
    // signed char, count as below a blank and be trimmed from the house number.
    return BuildingPrefix(t, encoding) + house.substr(a, b - a);
}

// Undoes the move of the kind word behind the name. The split is at the last blank, so "Малая
// Садовая Улица" gives "Улица Малая Садовая"; a text without a blank gives an empty name.
std::string RoadName(const std::string& t) {
    const size_t p = t.rfind(' ');
    if (p == std::string::npos) return {};
    return t.substr(p + 1) + " " + t.substr(0, p);
}

// The first showable bearer of the name wins; namesakes that cannot be shown are passed over. Null
// when there is none.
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
    SelectByName(selection, layer, figure->Index);
    return BuildingFindView(figure->GetBounds(), image);
}

// The scale is fixed, whatever the building's size, and only the offsets depend on it: 100 to 200
// across in an image 500 wide gives 70 + (70 - 500) / 2 = -145.
View BuildingFindView(const TMapRect& r, QSize image) {
    View v;
    v.Scale = kBuildingScale;
    v.GlobalOffX = RoundToInt32(
        r.Left * v.Scale + ((static_cast<double>(r.Right) - r.Left) * v.Scale - image.width()) / 2);
    v.GlobalOffY = RoundToInt32(
        r.Top * v.Scale + ((static_cast<double>(r.Bottom) - r.Top) * v.Scale - image.height()) / 2);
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
    // StreetEntryOf gives an empty text for names without an entry, and an empty street would
    // match all of those.
    if (street.empty()) return found;
    for (size_t i = 0; i < homes.Names.size(); ++i)
        if (Showable(homes, i) && StreetEntryOf(homes.Names[i], homes.NamesEncoding) == street)
            found.push_back(static_cast<int>(i));
    return found;
}

std::optional<View> ShowStreetEntryView(const TownMap& map, const std::string& street, QSize image,
                                        FigureRefs& selection, StreetShown* shown) {
    const auto showing = [&](StreetShown what, std::optional<View> view) {
        if (shown) *shown = what;
        return view;
    };
    const std::string road = RoadName(street);
    if (!road.empty())
        if (auto view = ShowStreetView(map, road, image, selection))
            return showing(StreetShown::Road, view);
    const TLayer& homes = map.Layer(LayerRole::Homes);
    const std::vector<int> buildings = StreetBuildings(street, homes);
    if (buildings.empty()) return showing(StreetShown::None, std::nullopt);
    // Cleared only once buildings are known to exist, so that a miss keeps the earlier selection.
    ClearSelection(selection);
    for (int i : buildings) selection.push_back(homes.Figures[static_cast<size_t>(i)].get());
    return showing(StreetShown::Buildings, FitSelection(selection, image));
}

}  // namespace tarvelin
