#include "tools/summary/MapSummary.h"

#include "model/TownVars.h"
#include "platform/Cp1251.h"
#include "render/Directory.h"
#include "render/Selection.h"
#include "render/View.h"
#include "tools/common/Json.h"

std::string MapSummaryJson(const MapLoadReport& report) {
    JsonWriter j;
    j.BeginObject();
    j.Key("bounds").BeginArray().Int(MapMinX).Int(MapMinY).Int(MapMaxX).Int(MapMaxY).EndArray();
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
    for (const auto& layer : Layers) {
        int64_t polygons = 0, polylines = 0, texts = 0, points = 0;
        for (const auto& f : layer->Figures) {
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
    j.EndObject();
    return j.str();
}

namespace {

std::vector<std::string> Utf8Lines(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const auto& e : SortedForDisplay(entries)) out.push_back(cp1251::ToUtf8(e));
    return out;
}

std::string FindJson(const std::string& name, bool found, int w, int h) {
    JsonWriter j;
    j.BeginObject();
    j.Key("name").String(cp1251::ToUtf8(name));
    j.Key("found").Bool(found);
    j.Key("selected").Int(found ? static_cast<int64_t>(Selection.size()) : 0);
    j.Key("scale").Double(Scale);
    j.Key("off_x").Int(GlobalOffX);
    j.Key("off_y").Int(GlobalOffY);
    ClampView(w, h);
    j.Key("clamped").BeginObject();
    j.Key("scale").Double(Scale);
    j.Key("off_x").Int(GlobalOffX);
    j.Key("off_y").Int(GlobalOffY);
    j.EndObject();
    j.EndObject();
    return j.str();
}

// The view a first run starts with, for finds that find nothing.
void FirstRunView(int w, int h) {
    GlobalOffX = GlobalOffY = 0;
    FitWholeMap(w, h);
}

}  // namespace

std::vector<std::string> StreetLines() {
    return Utf8Lines(StreetEntries(FindLayer(LayerNames[2]), FindLayer(LayerNames[0])));
}

std::vector<std::string> HouseLines(const std::string& streetUtf8) {
    return Utf8Lines(HouseEntries(cp1251::FromUtf8(streetUtf8), FindLayer(LayerNames[2])));
}

std::string FindBuildingJson(const std::string& streetUtf8, const std::string& houseUtf8, int w,
                             int h) {
    FirstRunView(w, h);
    const std::string name =
        BuildingName(cp1251::FromUtf8(streetUtf8), cp1251::FromUtf8(houseUtf8));
    const bool found = !name.empty() && ShowBuildingView(name, w, h);
    return FindJson(name, found, w, h);
}

std::string FindStreetJson(const std::string& streetUtf8, int w, int h) {
    FirstRunView(w, h);
    const std::string street = cp1251::FromUtf8(streetUtf8);
    const std::string name = RoadName(street);
    const bool found = ShowStreetEntryView(street, w, h);
    return FindJson(name, found, w, h);
}
