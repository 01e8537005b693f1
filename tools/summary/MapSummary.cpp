/*
 * Answers questions about a loaded map as JSON or lines of text, through the same directories,
 * searches and views the viewer uses. Text comes in as UTF-8, is turned into the map's encoding
 * for the lookup, and is turned back for the output. The find functions resolve a street as the
 * list shows it to its entry, let the search set a view and a selection, and hand both to one
 * writer. No state is kept between calls: those that need the lists build them from the map anew.
 */
#include "tools/summary/MapSummary.h"

#include <map>

#include "platform/NameText.h"
#include "render/View.h"
#include "search/AddressMatcher.h"
#include "search/Directories.h"
#include "search/Directory.h"
#include "search/EntryForms.h"
#include "search/MapLists.h"
#include "search/MapSearch.h"
#include "search/Selection.h"
#include "tools/common/Json.h"

using namespace tarvelin;

namespace {

// A kind as the summary names it: its id, or empty for one the program does not know.
std::string PlaceKindId(int kind) {
    // Any other value has to be an index into PlaceKinds(), as it is used without a check of its
    // range.
    return kind == kUnknownPlaceKind ? std::string() : PlaceKinds()[static_cast<size_t>(kind)].id;
}

}  // namespace

// Reads the map it is given and changes nothing; errors and warnings come from the report, with
// null for a load error or places warning that did not occur.
std::string MapSummaryJson(const TownMap& map, const MapLoadReport& report) {
    JsonWriter j;
    j.BeginObject();
    j.Key("bounds")
        .BeginArray()
        .Int(map.MapMinX)
        .Int(map.MapMinY)
        .Int(map.MapMaxX)
        .Int(map.MapMaxY)
        .EndArray();
    j.Key("load_error");
    if (report.LoadError)
        j.String(*report.LoadError);
    else
        j.Null();
    j.Key("data_check").BeginArray();
    for (const std::string& m : report.DataCheckMessages) j.String(m);
    j.EndArray();
    j.Key("style_warnings").BeginArray();
    for (const std::string& m : report.StyleWarnings) j.String(m);
    j.EndArray();
    j.Key("layers").BeginArray();
    for (const auto& layer : map.Layers()) {
        int64_t polygons = 0, polylines = 0, texts = 0, points = 0;
        for (const auto& f : layer->Figures) {
            // Texts leave the loop here because the cast below holds only for polygons and
            // polylines, the figures whose points are summed.
            if (f->Kind == KindText) {
                ++texts;
                continue;
            }
            (f->Kind == KindPolygon ? polygons : polylines)++;
            points += static_cast<int64_t>(static_cast<const TPoligon&>(*f).Points.size());
        }
        j.BeginObject();
        j.Key("name").String(layer->Name);
        j.Key("visible").Bool(layer->Visible);
        j.Key("min_scale").Double(layer->MinScale);
        j.Key("styles").Int(static_cast<int64_t>(layer->StyleCount()));
        j.Key("figures").Int(static_cast<int64_t>(layer->Figures.size()));
        j.Key("polygons").Int(polygons);
        j.Key("polylines").Int(polylines);
        j.Key("texts").Int(texts);
        j.Key("names").Int(static_cast<int64_t>(layer->Names.size()));
        j.Key("points").Int(points);
        j.EndObject();
    }
    j.EndArray();
    const PlaceLayer& places = map.Places();
    // A map without places and without a warning about them gets no "places" key at all, so a
    // reader has to allow for its absence.
    if (!places.empty() || report.PlacesWarning) {
        // Keyed by id, so the kinds come out in the order of their ids whatever the order of the
        // places. Places of an unknown kind are counted together under the empty id.
        std::map<std::string, int64_t> kinds;
        for (size_t i = 0; i < places.size(); ++i) ++kinds[PlaceKindId(places.KindOf(i))];
        j.Key("places").BeginObject();
        j.Key("figures").Int(static_cast<int64_t>(places.size()));
        j.Key("min_scale").Double(places.Layer.MinScale);
        j.Key("kinds").BeginObject();
        for (const auto& [kind, count] : kinds) j.Key(kind).Int(count);
        j.EndObject();
        j.Key("warning");
        if (report.PlacesWarning)
            j.String(*report.PlacesWarning);
        else
            j.Null();
        j.EndObject();
    }
    j.EndObject();
    return j.str();
}

namespace {

// The street entry that the street list shows as that text (UTF-8).
std::string StreetEntry(const TownMap& map, const Directories& lists,
                        const std::string& shownUtf8) {
    // The shown text is converted first, since the entries are compared in the map's own encoding.
    return StreetEntryShownAs(lists.streets, map.Naming(), NameFromUtf8(shownUtf8, map.Encoding()));
}

// The way back from StreetEntry: an entry of the list to the text the list shows for it, in UTF-8.
std::string ShownStreetUtf8(const TownMap& map, std::string_view entry) {
    return NameToUtf8(entry_forms::ShownStreet(entry, map.Naming()), map.Encoding());
}

// `found`: the view the find sets, or nothing; otherwise the view a first
// run starts with. `shown`, for find street: what it showed.
std::string FindJson(const TownMap& map, const std::string& name, const std::optional<View>& found,
                     size_t selected, QSize image, const char* shown = nullptr) {
    // A find without a result still reports a view, the whole map fitted to the image, so the
    // scale and offsets are present either way; "found" tells the two cases apart.
    const View view = found ? *found : FitWholeMap(View{}, map, image);
    JsonWriter j;
    j.BeginObject();
    j.Key("name").String(NameToUtf8(name, map.Encoding()));
    j.Key("found").Bool(found.has_value());
    // Null for a building, which leaves the key out.
    if (shown) j.Key("shown").String(shown);
    // Forced to 0 without a view, whatever the selection's size.
    j.Key("selected").Int(found ? static_cast<int64_t>(selected) : 0);
    j.Key("scale").Double(view.Scale);
    j.Key("off_x").Int(view.GlobalOffX);
    j.Key("off_y").Int(view.GlobalOffY);
    // Both forms are written: above, the view as it was set, and here the same view held to the
    // map's limits for this image size.
    const View clamped = ClampView(view, map, image);
    j.Key("clamped").BeginObject();
    j.Key("scale").Double(clamped.Scale);
    j.Key("off_x").Int(clamped.GlobalOffX);
    j.Key("off_y").Int(clamped.GlobalOffY);
    j.EndObject();
    j.EndObject();
    return j.str();
}

}  // namespace

// The lists as the viewer fills them, from its one pass over the names,
// and as they show them.
std::vector<std::string> StreetLines(const TownMap& map) {
    std::vector<std::string> out;
    // The loop keeps the temporary directories alive, as streets is a data member of them.
    for (const auto& e : BuildDirectories(map).streets) out.push_back(ShownStreetUtf8(map, e));
    return out;
}

std::vector<std::string> HouseLines(const TownMap& map, const std::string& streetUtf8) {
    // A named local, since it is used twice: to resolve the street, and to list that street's
    // houses while the loop runs.
    const Directories lists = BuildDirectories(map);
    std::vector<std::string> out;
    for (const auto& e : lists.HousesOf(StreetEntry(map, lists, streetUtf8)))
        out.push_back(NameToUtf8(e, map.Encoding()));
    return out;
}

std::string FindBuildingJson(const TownMap& map, const std::string& streetUtf8,
                             const std::string& houseUtf8, QSize image) {
    const std::string name = BuildingName(StreetEntry(map, BuildDirectories(map), streetUtf8),
                                          NameFromUtf8(houseUtf8, map.Encoding()), map.Encoding());
    FigureRefs selection;
    // An empty name is not searched for and counts as not found. Otherwise the search fills the
    // selection, whose size is read only after it has returned.
    const auto found = name.empty() ? std::nullopt : ShowBuildingView(map, name, image, selection);
    return FindJson(map, name, found, selection.size(), image);
}

std::string FindStreetJson(const TownMap& map, const std::string& streetUtf8, QSize image) {
    const std::string street = StreetEntry(map, BuildDirectories(map), streetUtf8);
    FigureRefs selection;
    // Starts at None, which is written as "none" unless the search reports a road or buildings.
    StreetShown shown = StreetShown::None;
    const auto found = ShowStreetEntryView(map, street, image, selection, &shown);
    const char* what = shown == StreetShown::Road        ? "road"
                       : shown == StreetShown::Buildings ? "buildings"
                                                         : "none";
    // The name reported is the road name made from the entry, not the text that was passed in.
    return FindJson(map, RoadName(street), found, selection.size(), image, what);
}

std::string SearchJson(const TownMap& map, const std::string& typedUtf8, double middleX,
                       double middleY) {
    // Has to stay alive through the loop: the search runs over these lists, and the matches point
    // to addresses.
    const MapLists lists = BuildMapLists(map);
    JsonWriter j;
    j.BeginObject().Key("matches").BeginArray();
    for (const search::SearchMatch& m :
         search::FindInMap(lists, QString::fromStdString(typedUtf8), middleX, middleY)) {
        // A match is either a place or an address. Its address is followed only past this branch,
        // and the two kinds are told apart in the output by their keys: "place" and "kind", or
        // "street" and "house".
        if (m.IsPlace()) {
            j.BeginObject().Key("place").String(
                NameToUtf8(map.Places().Layer.NameOf(m.place), map.Encoding()));
            j.Key("kind").String(PlaceKindId(map.Places().KindOf(m.place))).EndObject();
            continue;
        }
        std::string house = NameToUtf8(m.address->house, map.Encoding());
        // Strips blanks at both ends: "  12 " becomes "12". With nothing but blanks the first
        // erase empties the text; the second search then finds nothing, and npos + 1 wraps to 0,
        // so the erase is harmless.
        house.erase(0, house.find_first_not_of(' '));
        house.erase(house.find_last_not_of(' ') + 1);
        j.BeginObject().Key("street").String(ShownStreetUtf8(map, m.address->street));
        j.Key("house").String(house).EndObject();
    }
    j.EndArray().EndObject();
    return j.str();
}
