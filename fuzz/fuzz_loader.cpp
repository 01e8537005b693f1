// libFuzzer target for the layer file readers: the input is read both as a
// geometry file and as a names file, and the loaded layer is checked for
// the model's invariants.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "model/LoadLayer.h"
#include "model/NameList.h"
#include "model/TownMap.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MapBounds bounds;
    TLayer layer;
    layer.Name = "Homes";
    try {
        ParseLayerGeometry(data, size, layer, bounds, "fuzz.lyr");
    } catch (const BadNumberError&) {
    }
    Check(layer.BrushColors.size() == layer.PenColors.size());
    Check(layer.BrushColors.size() == layer.PatternIndexes.size());
    Check(layer.StyleCount() <= size / 12);
    size_t points = 0;
    for (size_t i = 0; i < layer.Figures.size(); ++i) {
        const TFigure& f = *layer.Figures[i];
        Check(f.Index == static_cast<int32_t>(i) && f.Layer == &layer && f.Kind <= KindText);
        if (f.Kind == KindText) continue;
        const auto& shape = static_cast<const TPoligon&>(f);
        points += shape.Points.size();
        if (!shape.Points.empty()) {
            const TMapRect r = shape.GetBounds();
            Check(r.Left >= bounds.MapMinX && r.Right <= bounds.MapMaxX &&
                  r.Top >= bounds.MapMinY && r.Bottom <= bounds.MapMaxY);
            const TMapPoint c = shape.GetCenter();
            Check(c.X >= r.Left && c.X <= r.Right && c.Y >= r.Top && c.Y <= r.Bottom);
        }
    }
    Check(points * 8 <= size);  // nothing is made from bytes the input lacks
    Check(bounds.MapMinX <= 0 && bounds.MapMinY <= 0 && bounds.MapMaxX >= 0 && bounds.MapMaxY >= 0);

    const auto names = NameList::FromLines(std::vector<char>(data, data + size));
    size_t bytes = 0;
    for (const auto& n : names) {
        Check(n.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        bytes += n.size();
    }
    Check(bytes <= size);
    return 0;
}
