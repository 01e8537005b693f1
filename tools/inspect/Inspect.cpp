/*
 * Writes the global map state, the bounds and Layers, as one JSON object together with what the
 * load reported. The counts of each layer come from one walk over its figures. The globals are
 * read as they stand, so the map has to be loaded before the call.
 */
#include "tools/inspect/Inspect.h"

#include "model/TownVars.h"
#include "tools/common/Json.h"

std::string MapSummaryJson(const MapLoadReport& report) {
    JsonWriter j;
    j.BeginObject();
    j.Key("bounds").BeginArray().Int(MapMinX).Int(MapMinY).Int(MapMaxX).Int(MapMaxY).EndArray();
    j.Key("load_error");
    if (report.LoadError) j.String(*report.LoadError);
    else j.Null();
    j.Key("data_check").BeginArray();
    for (const std::string& m : report.DataCheckMessages) j.String(m);
    j.EndArray();
    j.Key("layers").BeginArray();
    for (const auto& layer : Layers) {
        int64_t polygons = 0, polylines = 0, texts = 0, points = 0;
        for (const auto& f : layer->Figures) {
            // Texts are counted and left here: the cast below treats a figure as a TPoligon
            // unchecked, so only polygons and polylines may reach it.
            if (f->Kind == KindText) {
                ++texts;
                continue;
            }
            (f->Kind == KindPolygon ? polygons : polylines)++;
            // Sums the vertices of polygons and polylines together, so texts add nothing to
            // "points".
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
