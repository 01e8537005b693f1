// libFuzzer target for the layer file readers: the input is read as a
// geometry file, as a names file in Windows-1251 and in UTF-8, and as the
// map.ini whose [Names] section says which, and what is read is checked
// for the model's invariants.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "model/LoadLayer.h"
#include "model/MapNaming.h"
#include "model/TownMap.h"
#include "model/Utf8.h"

using namespace tarvelin;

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

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto names = ParseLayerNames(text);
    size_t bytes = 0;
    for (const auto& n : names) {
        Check(n.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        bytes += n.size();
    }
    Check(bytes <= size);

    // In UTF-8 the same lines, less a byte order mark, or an error exactly
    // where the text up to its NUL is malformed.
    std::string_view kept = text.substr(0, text.find('\0'));
    const bool marked = kept.starts_with("\xEF\xBB\xBF");
    if (marked) kept.remove_prefix(3);
    try {
        const auto utf8Names = ParseLayerNames(text, NameEncoding::Utf8, "fuzz.ppy");
        Check(utf8::MalformedAt(kept) == std::string_view::npos);
        // Only a text that is its byte order mark alone loses its one line.
        Check(utf8Names.size() == names.size() ||
              (marked && kept.empty() && utf8Names.empty() && names.size() == 1));
        for (const auto& n : utf8Names) Check(utf8::MalformedAt(n) == std::string_view::npos);
    } catch (const BadTextError&) {
        Check(utf8::MalformedAt(kept) != std::string_view::npos);
    }

    // As map.ini: a naming it reads is one its own section gives back.
    try {
        const MapNaming naming = ParseMapNaming(text, "map.ini");
        Check(ParseMapNaming(MapNamingSection(naming), "map.ini") == naming);
    } catch (const BadSettingError&) {
    }
    return 0;
}
