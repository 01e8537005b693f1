// How an imported town looks: water cut by the extract's edge reaches it,
// rivers and rails are drawn, courtyards have no spokes and every house
// number sits inside its house. On an extract written here, and on the
// shared extracts where they are at hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>
#include <string>
#include <vector>

#include "model/LayerBuilder.h"
#include "model/MapLoader.h"
#include "render/MapRender.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/PolygonMeasures.h"
#include "tests/support/SharedExtractName.h"
#include "tools/import/Classify.h"
#include "tools/import/Geometry.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;
using namespace osmium::builder::attr;

constexpr QRgb kWater = 0xAAD3DF;  // the water class's colour

bool IsRailStyle(int style) {
    const int first =
        static_cast<int>(osmimport::AreaClasses().size() + osmimport::RoadClasses().size());
    const auto lines = osmimport::LineClasses();
    return style >= first && style < first + static_cast<int>(lines.size()) &&
           lines[static_cast<size_t>(style - first)].rail;
}

std::vector<MapXY> Outline(const TFigure& figure) {
    std::vector<MapXY> out;
    for (const TMyPoint& p : static_cast<const TPoligon&>(figure).Points) out.push_back({p.X, p.Y});
    return out;
}

// The point a number's label was centred on, as the import handed it to LabelAnchor.
MapXY LabelCentre(const TText& label, const std::string& text) {
    const double a = label.Angle / 10.0 * M_PI / 180;
    const double width = EstimatedTextWidth(text, label.Size), height = label.Size * 96.0 / 72;
    return {label.X + std::cos(a) * width / 2 + std::sin(a) * height * 0.55,
            label.Y - std::sin(a) * width / 2 + std::cos(a) * height * 0.55};
}

// Each house number's label centre against its building: the numbers follow
// the addressed buildings in order. Returns the numbers outside theirs.
std::vector<std::string> NumbersOutsideTheirHouse(const TownMap& map) {
    const TLayer& homes = map.Layer(LayerRole::Homes);
    const TLayer& numbers = map.Layer(LayerRole::Numbers);
    std::vector<std::string> outside;
    size_t label = 0;
    for (size_t i = 0; i < homes.Figures.size(); ++i) {
        if (homes.NameOf(i) == " ") continue;
        if (label >= numbers.Figures.size()) break;
        const std::string text(numbers.NameOf(label));
        const MapXY centre = LabelCentre(static_cast<const TText&>(*numbers.Figures[label]), text);
        if (!RingContains(Outline(*homes.Figures[i]), centre))
            outside.push_back(std::string(homes.NameOf(i)));
        ++label;
    }
    EXPECT_EQ(label, numbers.Figures.size());
    return outside;
}

// The map at the view, with only its roads and land use shown.
QImage RenderGround(TownMap& map, const View& view, QSize size) {
    for (LayerRole role : {LayerRole::Homes, LayerRole::Numbers, LayerRole::Street})
        map.Layer(role).Visible = false;
    Bitmap buffer(size.width() + 2 * kBufferMargin, size.height() + 2 * kBufferMargin,
                  PixelFormat::Rgb24);
    RenderMap(map, view, MakeRenderStyle(32, 96), buffer);
    return buffer.Image().copy(kBufferMargin, kBufferMargin, size.width(), size.height());
}

// Whether a pixel of that colour lies within a pixel of (x, y).
bool NearColour(const QImage& image, int x, int y, const std::function<bool(QRgb)>& is) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && is(image.pixel(x + dx, y + dy) & 0xFFFFFF))
                return true;
    return false;
}

// The background's colour as the image holds it.
QRgb Background() {
    const TColor c = MakeRenderStyle(32, 96).BackgroundColor;
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF;
}

// A box of 0.02 x 0.01 degrees: a river across it, cut from the west and the
// east, with a member outside the file; its centre line; a stream in a
// culvert; a rail line across the river and a subway in a tunnel; a U-shaped
// house and a block round a courtyard, both with an address.
void WriteTown(const fs::path& file) {
    osmium::io::Header header;
    header.add_box(osmium::Box{10.00, 50.00, 10.02, 50.01});
    osmium::io::Writer writer{file.string(), header};
    osmium::memory::Buffer buffer{4096, osmium::memory::Buffer::auto_grow::yes};
    int node = 0;
    auto way = [&](int id, std::vector<std::pair<double, double>> points, auto... tags) {
        std::vector<osmium::object_id_type> refs;
        for (auto [lon, lat] : points) {
            osmium::builder::add_node(buffer, _id(++node), _location(lon, lat));
            refs.push_back(node);
        }
        if (points.front() == points.back()) refs.back() = refs.front();
        osmium::builder::add_way(buffer, _id(id), _nodes(refs), tags...);
    };
    way(1, {{9.99, 50.0060}, {10.01, 50.0062}, {10.03, 50.0060}});
    way(2, {{9.99, 50.0040}, {10.01, 50.0038}, {10.03, 50.0040}});
    way(3, {{9.99, 50.0050}, {10.01, 50.0050}, {10.03, 50.0050}}, _tag("waterway", "river"));
    way(4, {{10.002, 50.001}, {10.004, 50.002}}, _tag("waterway", "stream"),
        _tag("tunnel", "culvert"));
    way(5, {{10.015, 49.99}, {10.015, 50.02}}, _tag("railway", "rail"));
    way(6, {{10.012, 49.99}, {10.012, 50.02}}, _tag("railway", "subway"), _tag("tunnel", "yes"));
    // A U of 30 x 30 m with a gap of 10 m: its centroid lies in the gap.
    const double m = 1.0 / 71500, n = 1.0 / 111200, x0 = 10.005, y0 = 50.008;
    way(7,
        {{x0, y0},
         {x0 + 30 * m, y0},
         {x0 + 30 * m, y0 - 30 * n},
         {x0 + 20 * m, y0 - 30 * n},
         {x0 + 20 * m, y0 - 10 * n},
         {x0 + 10 * m, y0 - 10 * n},
         {x0 + 10 * m, y0 - 30 * n},
         {x0, y0 - 30 * n},
         {x0, y0}},
        _tag("building", "yes"), _tag("addr:street", "Hauptstraße"),
        _tag("addr:housenumber", "12"));
    const double x1 = 10.002, y1 = 50.0095;
    way(8, {{x1, y1}, {x1 + 60 * m, y1}, {x1 + 60 * m, y1 - 60 * n}, {x1, y1 - 60 * n}, {x1, y1}});
    way(9, {{x1 + 12 * m, y1 - 12 * n},
            {x1 + 48 * m, y1 - 12 * n},
            {x1 + 48 * m, y1 - 48 * n},
            {x1 + 12 * m, y1 - 48 * n},
            {x1 + 12 * m, y1 - 12 * n}});
    osmium::builder::add_relation(
        buffer, _id(1), _member(osmium::item_type::way, 1, "outer"),
        _member(osmium::item_type::way, 2, "outer"), _member(osmium::item_type::way, 99, "outer"),
        _tag("type", "multipolygon"), _tag("natural", "water"), _tag("water", "river"));
    osmium::builder::add_relation(buffer, _id(2), _member(osmium::item_type::way, 8, "outer"),
                                  _member(osmium::item_type::way, 9, "inner"),
                                  _tag("type", "multipolygon"), _tag("building", "yes"),
                                  _tag("addr:street", "Hauptstraße"),
                                  _tag("addr:housenumber", "14"));
    writer(std::move(buffer));
    writer.close();
}

TEST(ImportLook, ACutRiverRailsCourtyardsAndNumbers) {
    fixture::TempDir dir;
    WriteTown(dir.path() / "town.osm.pbf");
    const ImportSummary s =
        ImportOsm({(dir.path() / "town.osm.pbf").string(), (dir.path() / "map").string()});
    EXPECT_EQ(s.waterways, 1u);
    EXPECT_EQ(s.rails, 1u);
    EXPECT_EQ(s.closedAlongEdge, 1u);
    EXPECT_EQ(s.skipped.at("waterways in tunnels"), 1u);
    EXPECT_EQ(s.skipped.at("rails in tunnels or below ground"), 1u);
    MapLoad load = LoadMap(dir.path() / "map", nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    TownMap& map = load.Map;
    EXPECT_TRUE(NumbersOutsideTheirHouse(map).empty());
    EXPECT_EQ(map.Layer(LayerRole::Numbers).Figures.size(), 2u);
    // The courtyard joins its block by its shortest bridge, corner to corner,
    // not from the ring's first corner across the yard.
    const TLayer& homes = map.Layer(LayerRole::Homes);
    for (size_t i = 0; i < homes.Figures.size(); ++i) {
        const bool block = std::string(homes.NameOf(i)).ends_with(" 14");
        const auto [bridges, total] = fixture::BridgeAndOutlineLength(Outline(*homes.Figures[i]));
        EXPECT_NEAR(bridges, block ? 12 * std::sqrt(2.0) : 0, 0.05) << homes.NameOf(i);
    }

    // At the whole view the river's middle is water from edge to edge, but
    // where the rail crosses it; the rail differs from the land beneath.
    const QSize size(800, 560);
    const View whole = FitWholeMap(View{1, 0, 0}, map, size);
    const QImage image = RenderGround(map, whole, size);
    const double riverY = (50.01 - 50.005) * 111195;  // metres from the north edge
    const double railX = (10.015 - 10.0) * s.width / 0.02;
    int checked = 0;
    for (int x = 0; x < size.width(); x += 7) {
        if (std::abs(x - whole.MapToImageX(railX)) < 4) continue;
        EXPECT_EQ(image.pixel(x, whole.MapToImageY(riverY)) & 0xFFFFFF, kWater) << x;
        ++checked;
    }
    EXPECT_GT(checked, 100);
    for (int y = 0; y < size.height(); y += 5)
        EXPECT_TRUE(NearColour(image, whole.MapToImageX(railX), y, [](QRgb c) {
            return c != kWater && c != Background();
        })) << y;
}

class SharedLook : public testing::TestWithParam<const char*> {
  protected:
    // The extract imported and loaded, or nothing when it is not at hand.
    std::optional<MapLoad> Import() {
        const char* shared = std::getenv("TARVELIN_SHARED_DIR");
        if (!shared) return std::nullopt;
        const fs::path input = fs::path(shared) / "osm" / GetParam();
        if (!fs::exists(input)) return std::nullopt;
        summary = ImportOsm({input.string(), (dir.path() / "map").string()});
        MapLoad load = LoadMap(dir.path() / "map", nullptr);
        EXPECT_FALSE(load.Report.LoadError);
        return load;
    }
    fixture::TempDir dir;
    ImportSummary summary;
};

TEST_P(SharedLook, EveryNumberInsideItsHouse) {
    std::optional<MapLoad> load = Import();
    if (!load) GTEST_SKIP() << "TARVELIN_SHARED_DIR/osm/" << GetParam() << " is not at hand";
    const std::vector<std::string> outside = NumbersOutsideTheirHouse(load->Map);
    EXPECT_TRUE(outside.empty()) << outside.size() << " outside, the first "
                                 << (outside.empty() ? "" : outside.front());
    // Courtyards are joined by short bridges: on the German-speaking extracts
    // the walls drawn there and back add up to 2 % of the outlines at most.
    const std::string name = GetParam();
    if (name.starts_with("de_") || name.starts_with("li_")) {
        double bridges = 0, total = 0;
        const TLayer& homes = load->Map.Layer(LayerRole::Homes);
        for (const auto& f : homes.Figures) {
            const auto [b, t] = fixture::BridgeAndOutlineLength(Outline(*f));
            bridges += b, total += t;
        }
        std::printf("%s: bridges %.0f m of %.0f m of outlines\n", GetParam(), bridges, total);
        EXPECT_LE(bridges, 0.02 * total);
    }
}

// At the whole view every rail line's points show something else than the
// land beneath: the rail.
TEST_P(SharedLook, RailsDifferFromTheLandBeneath) {
    std::optional<MapLoad> load = Import();
    if (!load) GTEST_SKIP() << "TARVELIN_SHARED_DIR/osm/" << GetParam() << " is not at hand";
    TownMap& map = load->Map;
    const QSize size(1600, 1200);
    const View whole = FitWholeMap(View{1, 0, 0}, map, size);
    const QImage image = RenderGround(map, whole, size);
    // Nothing of the roads and land use is drawn after the rails, and none of
    // them has a rail's colour.
    auto isRail = [](QRgb c) {
        for (const osmimport::LineClass& line : osmimport::LineClasses())
            if (line.rail && c == (qRgb(line.r, line.g, line.b) & 0xFFFFFF)) return true;
        return false;
    };
    size_t points = 0;
    for (const auto& f : map.Layer(LayerRole::Basis).Figures) {
        if (!IsRailStyle(f->Style)) continue;
        for (const TMyPoint& p : static_cast<const TPoligon&>(*f).Points) {
            const int x = whole.MapToImageX(p.X), y = whole.MapToImageY(p.Y);
            if (!image.rect().contains(x, y)) continue;
            ++points;
            EXPECT_TRUE(NearColour(image, x, y, isRail)) << p.X << "," << p.Y;
        }
    }
    if (summary.rails == 0) {
        EXPECT_EQ(points, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Osm, SharedLook, testing::ValuesIn(fixture::kSharedExtracts),
                         fixture::SharedExtractName);

}  // namespace
