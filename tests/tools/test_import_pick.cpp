// What an info click finds on an imported town: the street under the
// pointer, though the import draws every road twice (in Roads, and again
// unnamed in Basis over the land use) and other ways of its class overlap
// it; the house; and nothing on a river or a rail, which are no streets. On
// an extract written here, and on the shared extracts where they are at hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>
#include <string>
#include <vector>

#include "model/MapLoader.h"
#include "platform/MapDescription.h"
#include "platform/NameText.h"
#include "render/MapDisplay.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/SharedExtractName.h"
#include "tools/common/FigureParts.h"
#include "tools/import/Classify.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;
using namespace osmium::builder::attr;

// A box of 0.01 x 0.005 degrees: a secondary street from west to east, an
// unnamed link of its class along its western part, written before it; a
// river under it, a tram along it, a rail line across it, an unnamed
// footway across it, and a house beside it.
void WriteStreet(const fs::path& file) {
    osmium::io::Header header;
    header.add_box(osmium::Box{10.000, 50.000, 10.010, 50.005});
    osmium::io::Writer writer{file.string(), header};
    osmium::memory::Buffer buffer{4096, osmium::memory::Buffer::auto_grow::yes};
    int node = 0, id = 0;
    auto way = [&](std::vector<std::pair<double, double>> points, auto... tags) {
        std::vector<osmium::object_id_type> refs;
        for (auto [lon, lat] : points) {
            osmium::builder::add_node(buffer, _id(++node), _location(lon, lat));
            refs.push_back(node);
        }
        if (points.front() == points.back()) refs.back() = refs.front();
        osmium::builder::add_way(buffer, _id(++id), _nodes(refs), tags...);
    };
    way({{10.001, 50.0025}, {10.004, 50.0025}}, _tag("highway", "secondary_link"));
    way({{10.001, 50.0025}, {10.009, 50.0025}}, _tag("highway", "secondary"),
        _tag("name", "улица Садовая"));
    way({{10.005, 49.999}, {10.005, 50.006}}, _tag("waterway", "river"));
    way({{10.0055, 50.0025}, {10.0075, 50.0025}}, _tag("railway", "tram"));
    way({{10.0085, 49.999}, {10.0085, 50.006}}, _tag("railway", "rail"));
    way({{10.003, 50.001}, {10.003, 50.004}}, _tag("highway", "footway"));
    way({{10.0020, 50.0034},
         {10.0026, 50.0034},
         {10.0026, 50.0030},
         {10.0020, 50.0030},
         {10.0020, 50.0034}},
        _tag("building", "yes"), _tag("addr:street", "улица Садовая"),
        _tag("addr:housenumber", "5"));
    writer(std::move(buffer));
    writer.close();
}

// An imported town shown as the viewer shows it, but for its labels: this
// suite runs without the GUI application that text needs, and a label is
// nothing a click names.
class ShownTown {
  public:
    ShownTown(TownMap&& map, const View& view, QSize image)
        : map_(std::make_shared<TownMap>(std::move(map))) {
        for (LayerRole role : {LayerRole::Numbers, LayerRole::Street})
            map_->Layer(role).Visible = false;
        display_.SetMap(map_);
        display_.SetImageSize(image);
        display_.SetUpBuffers(24, QSize(1920, 1080), 96);
        Show(view);
    }
    void Show(const View& view) {
        display_.SetView(view);
        display_.RenderMap();
        display_.ShowView();
    }
    const TownMap& Map() const { return *map_; }
    const View& CurrentView() const { return display_.CurrentView(); }
    // The colour the image shows at image point (x, y).
    TColor Shown(int x, int y) const { return display_.ImagePicture().GetCanvas().Pixel(x, y); }
    // The search the info click runs at (x, y).
    PickResult Pick(int x, int y) { return display_.PickFigure(x, y); }
    bool InImage(int x, int y) const {
        return x >= 0 && y >= 0 && x < display_.ImageWidth() && y < display_.ImageHeight();
    }

  private:
    std::shared_ptr<TownMap> map_;
    MapDisplay display_;
};

TColor LineColour(const char* value) {
    for (const osmimport::LineClass& c : osmimport::LineClasses())
        if (std::string(c.value) == value) return Rgb(c.r, c.g, c.b);
    ADD_FAILURE() << value << " is no line class";
    return 0;
}

TColor RoadColour(const char* highway) {
    for (const osmimport::RoadClass& c : osmimport::RoadClasses())
        if (std::string(c.highway) == highway) return Rgb(c.r, c.g, c.b);
    ADD_FAILURE() << highway << " is no road class";
    return 0;
}

TEST(ImportPick, AClickNamesTheStreetOrTheHouseUnderIt) {
    fixture::TempDir dir;
    WriteStreet(dir.path() / "street.osm.pbf");
    ImportOsm(
        {(dir.path() / "street.osm.pbf").string(), (dir.path() / "map").string(), {}, {}, {}});
    MapLoad load = LoadMap(dir.path() / "map", nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    const MapDescription d = ReadMapDescription(dir.path() / "map");
    ASSERT_TRUE(d.IsGeoReferenced());
    const double unitsPerDegreeLon = *d.MetresPerDegreeLon / *d.MetresPerUnit;
    const double unitsPerDegreeLat = *d.MetresPerDegreeLat / *d.MetresPerUnit;
    ShownTown town(std::move(load.Map), View{1, 0, 0}, QSize(800, 600));
    const View& view = town.CurrentView();
    ASSERT_GE(view.Scale, 1);  // the map fitted to the image: a tram two pixels wide or more
    const TLayer& roads = town.Map().Layer(LayerRole::Roads);
    const TLayer& homes = town.Map().Layer(LayerRole::Homes);
    const TColor secondary = RoadColour("secondary"), house = homes.BrushColors.at(0).Color;
    // Metres north of the street's middle line: beside the tram, on the street.
    const double beside = 4.0 / 111195;
    const struct {
        const char* name;
        double lon, lat;
        TColor shown;         // what the image shows there
        const TLayer* layer;  // what the search finds; null: nothing
        const char* balloon;  // the name the balloon shows; null: none opens
    } cases[] = {
        {"the_street_alone", 10.0045, 50.0025, secondary, &roads, "Улица Садовая"},
        {"the_street_where_an_unnamed_link_of_its_class_lies_on_it", 10.0025, 50.0025, secondary,
         &roads, "Улица Садовая"},
        {"the_street_over_the_river", 10.005, 50.0025, secondary, &roads, "Улица Садовая"},
        {"the_street_beside_its_tram", 10.0065, 50.0025 + beside, secondary, &roads,
         "Улица Садовая"},
        // The tram and the rail are drawn over the street and are no street:
        // their own pixels name nothing, as a label's letters do.
        {"the_tram_on_the_street", 10.0065, 50.0025, LineColour("tram"), nullptr, nullptr},
        {"the_rail_across_the_street", 10.0085, 50.0025, LineColour("rail"), nullptr, nullptr},
        {"the_river_beside_the_street", 10.005, 50.0010, LineColour("river"), nullptr, nullptr},
        {"an_unnamed_footway", 10.003, 50.0015, RoadColour("footway"), &roads, nullptr},
        {"the_house", 10.0023, 50.0032, house, &homes, "Садовая 5"},
    };
    for (const auto& c : cases) {
        const int x = view.MapToImageX((c.lon - *d.ProjectionWest) * unitsPerDegreeLon);
        const int y = view.MapToImageY((*d.ProjectionNorth - c.lat) * unitsPerDegreeLat);
        ASSERT_TRUE(town.InImage(x, y)) << c.name;
        EXPECT_EQ(town.Shown(x, y), c.shown) << c.name;
        const PickResult pick = town.Pick(x, y);
        EXPECT_EQ(pick.found, c.layer != nullptr) << c.name;
        if (!pick.found || !c.layer) continue;
        EXPECT_EQ(pick.layer, c.layer) << c.name;
        const std::string name(pick.layer->NameOf(static_cast<size_t>(pick.index)));
        EXPECT_EQ(NameToUtf8(name, town.Map().Encoding()), c.balloon ? c.balloon : " ") << c.name;
    }
}

// At views of street level over the whole town: wherever a named road shows
// in its own colour along its middle line, a click finds a named road, and
// in the middle of a named house a named house: never an unnamed one.
class SharedPick : public testing::TestWithParam<const char*> {};

TEST_P(SharedPick, NamedRoadsAndHousesAreNamedWhereTheyShow) {
    const char* shared = std::getenv("TARVELIN_SHARED_DIR");
    if (!shared)
        GTEST_SKIP() << "TARVELIN_SHARED_DIR is not set: the shared OpenStreetMap extracts are not "
                        "available";
    const fs::path input = fs::path(shared) / "osm" / GetParam();
    if (!fs::exists(input)) GTEST_SKIP() << input << " is missing";
    fixture::TempDir dir;
    ImportOsm({input.string(), (dir.path() / "map").string(), {}, {}, {}});
    MapLoad load = LoadMap(dir.path() / "map", nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    const QSize image(1000, 800);
    const double scale = 1.5;
    ShownTown town(std::move(load.Map), View{scale, 0, 0}, image);
    const TownMap& map = town.Map();
    const TLayer& roads = map.Layer(LayerRole::Roads);
    const TLayer& homes = map.Layer(LayerRole::Homes);
    int roadPoints = 0, housePoints = 0;
    // Whether a click at (x, y) finds a figure of `layer` with a name.
    auto names = [&](int x, int y, const TLayer& layer) {
        const PickResult pick = town.Pick(x, y);
        return pick.found && pick.layer == &layer &&
               layer.NameOf(static_cast<size_t>(pick.index)) != " ";
    };
    for (int offY = 0; offY < map.MapMaxY * scale; offY += image.height())
        for (int offX = 0; offX < map.MapMaxX * scale; offX += image.width()) {
            town.Show(View{scale, offX, offY});
            const View& view = town.CurrentView();
            for (size_t i = 0; i < roads.Figures.size(); ++i) {
                if (roads.NameOf(i) == " ") continue;
                const auto& road = static_cast<const TPoliline&>(*roads.Figures[i]);
                const TColor colour = roads.BrushColors.at(static_cast<size_t>(road.Style)).Color;
                for (size_t k = 0; k + 1 < road.Points.size(); ++k) {
                    const TMyPoint &a = road.Points[k], &b = road.Points[k + 1];
                    const int x = view.MapToImageX((a.X + b.X) / 2.0);
                    const int y = view.MapToImageY((a.Y + b.Y) / 2.0);
                    if (!town.InImage(x, y) || town.Shown(x, y) != colour) continue;
                    ++roadPoints;
                    EXPECT_TRUE(names(x, y, roads))
                        << "a click on " << roads.NameOf(i) << " at " << x << "," << y
                        << " of view " << view.Scale << "," << view.GlobalOffX << ","
                        << view.GlobalOffY;
                }
            }
            const TColor house = homes.BrushColors.at(0).Color;
            for (size_t i = 0; i < homes.Figures.size(); ++i) {
                if (homes.NameOf(i) == " ") continue;
                const auto& outline = static_cast<const TPoligon&>(*homes.Figures[i]).Points;
                double sumX = 0, sumY = 0;
                for (const TMyPoint& p : outline) sumX += p.X, sumY += p.Y;
                const int x = view.MapToImageX(sumX / outline.size());
                const int y = view.MapToImageY(sumY / outline.size());
                if (!town.InImage(x, y) || town.Shown(x, y) != house) continue;
                ++housePoints;
                EXPECT_TRUE(names(x, y, homes)) << "a click on " << homes.NameOf(i);
            }
        }
    EXPECT_GT(roadPoints, 0);
    EXPECT_GT(housePoints, 0);
}

// The small towns, of Russian and of French names; the larger ones take long
// at street level.
INSTANTIATE_TEST_SUITE_P(Osm, SharedPick,
                         testing::Values("ru_moscow_danilovsky_zkir.osm",
                                         "ru_sergiev-posad_center_zkir.osm",
                                         "ru_moscow_ostankino_graphhopper.osm.gz",
                                         "mc_monaco_graphhopper.osm.gz"),
                         fixture::SharedExtractName);

}  // namespace
