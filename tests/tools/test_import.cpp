#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>
#include <unordered_set>

#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "platform/MapDescription.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tests/support/DirectoryRoundTrip.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/SharedExtractName.h"
#include "tests/support/StreetByStreet.h"
#include "tools/import/Geometry.h"
#include "tools/import/Naming.h"
#include "tools/import/OsmImport.h"

namespace {

using osmimport::EncodeCounts;

TEST(ImportNaming, RoadsReadKindThenName) {
    const struct {
        const char* osm;
        const char* road;
        const char* label;
    } cases[] = {
        {"улица Маросейка", "Улица Маросейка", "ул. Маросейка"},
        {"Мясницкая улица", "Улица Мясницкая", "ул. Мясницкая"},
        {"Большой Златоустинский переулок", "Переулок Большой Златоустинский",
         "пер. Большой Златоустинский"},
        {"Чистопрудный бульвар", "Бульвар Чистопрудный", "бул. Чистопрудный"},
        {"Лубянская площадь", "Площадь Лубянская", "пл. Лубянская"},
        {"Варшавское шоссе", "Шоссе Варшавское", "ш. Варшавское"},
        {"Пречистенская набережная", "Набережная Пречистенская", "наб. Пречистенская"},
        {"Хохловский проезд", "Проезд Хохловский", "пр. Хохловский"},
        {"Сиреневая аллея", "Аллея Сиреневая", "ал. Сиреневая"},
        {"1-я Тверская-Ямская  улица", "Улица 1-я Тверская-Ямская", "ул. 1-я Тверская-Ямская"},
        {"Покровка", "Улица Покровка", "Покровка"},
        {"УЛИЦА Заречная", "Улица Заречная", "ул. Заречная"},
        {"Landstrasse", "Улица Landstrasse", "Landstrasse"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(osmimport::RoadName(c.osm), c.road) << c.osm;
        EXPECT_EQ(osmimport::StreetLabel(c.osm), c.label) << c.osm;
    }
}

TEST(ImportNaming, BuildingsReadStreetThenNumber) {
    const struct {
        const char* street;
        const char* number;
        const char* name;
    } cases[] = {
        {"улица Маросейка", "2/15", "Маросейка 2/15"},
        {"Мясницкая улица", "12 к1", "Мясницкая 12к1"},
        {"Лубянская площадь", "3", "пл.Лубянская 3"},
        {"Большой Златоустинский переулок", "5 стр. 2", "Большой Златоустинский 5стр.2"},
        {"Покровка", "10А", "Покровка 10А"},
        {"", "7", " "},
        {"улица Маросейка", "  ", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(osmimport::BuildingName(c.street, c.number), c.name)
            << c.street << " " << c.number;
}

TEST(ImportNaming, EncodingTransliteratesAndCounts) {
    EncodeCounts counts;
    EXPECT_EQ(cp1251::ToUtf8(osmimport::Encode("Städtle Straße Мясницкая", counts)),
              "Stadtle Strasse Мясницкая");
    EXPECT_EQ(counts.transliterated, 2u);
    EXPECT_EQ(counts.unencodable, 0u);
    EXPECT_EQ(osmimport::Encode("東京\nx", counts), "?? x");
    EXPECT_EQ(counts.unencodable, 2u);
}

TEST(ImportGeometry, ProjectionIsInMetresFromTheNorthWestCorner) {
    const LocalProjection p(37.60, 55.75, 37.62, 55.76);
    const MapXY nw = p(37.60, 55.76), se = p(37.62, 55.75);
    EXPECT_NEAR(nw.x, 0, 1e-9);
    EXPECT_NEAR(nw.y, 0, 1e-9);
    // 0.01 degrees of latitude is 1112 m; 0.02 of longitude at 55.755 degrees north, 1252 m.
    EXPECT_NEAR(se.y, 1111.95, 0.1);
    EXPECT_NEAR(se.x, 2 * 1111.95 * std::cos(55.755 * M_PI / 180), 0.1);
    EXPECT_GT(p(37.61, 55.7501).y, p(37.61, 55.7599).y);  // y grows to the south
}

TEST(ImportGeometry, CuttingToTheBox) {
    const auto parts =
        ClipPolyline({{-10, 5}, {5, 5}, {5, 20}, {15, 20}, {15, 5}, {30, 5}}, 20, 10);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(parts[0].front().x, 0, 1e-9);
    EXPECT_NEAR(parts[0].back().y, 10, 1e-9);
    EXPECT_NEAR(parts[1].back().x, 20, 1e-9);
    const auto square = ClipPolygon({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 20, 10);
    EXPECT_NEAR(RingArea(square), 25, 1e-9);
    EXPECT_TRUE(ClipPolygon({{30, 30}, {40, 30}, {40, 40}}, 20, 10).empty());
    for (const MapXY& p : square) EXPECT_TRUE(p.x >= 0 && p.y >= 0);
}

std::string Fixture(const char* name) {
    return (std::filesystem::path(TARVELIN_TEST_FIXTURES) / name).string();
}

TEST(Import, SmallFixture) {
    fixture::TempDir dir;
    const auto out = dir.path() / "city";
    const ImportSummary s = ImportOsm({Fixture("small.osm"), out.string(), {}, {}, {}});
    EXPECT_EQ(s.buildings, 4u);
    EXPECT_EQ(s.addressedBuildings, 3u);
    EXPECT_EQ(s.addressesFromNodes, 1u);
    EXPECT_EQ(s.namedRoads, 3u);
    EXPECT_EQ(s.transliterated, 1u);  // ä of Städtle
    EXPECT_EQ(s.mapName, "small");    // it names no place: the file's name
    const MapLoad load = LoadMap(out, nullptr);
    const MapLoadReport& report = load.Report;
    ASSERT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    EXPECT_EQ(load.Map.MapMinX, 0);
    EXPECT_EQ(load.Map.MapMinY, 0);
    EXPECT_LE(load.Map.MapMaxX, static_cast<int>(std::lround(s.width)));
    auto names = [&load](int layer) {
        std::vector<std::string> utf8;
        for (const auto& n : load.Map.Layers()[layer]->Names) utf8.push_back(cp1251::ToUtf8(n));
        return utf8;
    };
    const auto roads = names(0), homes = names(2);
    EXPECT_NE(std::find(roads.begin(), roads.end(), "Улица Маросейка"), roads.end());
    EXPECT_NE(std::find(roads.begin(), roads.end(), "Улица Мясницкая"), roads.end());
    EXPECT_NE(std::find(roads.begin(), roads.end(), " "), roads.end());  // the unnamed footway
    EXPECT_NE(std::find(homes.begin(), homes.end(), "Маросейка 2/15"), homes.end());
    EXPECT_NE(std::find(homes.begin(), homes.end(), "Мясницкая 12к1"), homes.end());
    EXPECT_NE(std::find(homes.begin(), homes.end(), "пл.Лубянская 3"), homes.end());
    EXPECT_NE(std::find(homes.begin(), homes.end(), " "), homes.end());
    // The road that leaves the box is cut at its edge.
    for (const auto& f : load.Map.Layers()[0]->Figures)
        for (const TMyPoint& p : static_cast<const TPoligon&>(*f).Points)
            EXPECT_LE(p.X, s.width + 0.01);
    // The directories and the finds work on it.
    const auto streets = StreetEntries(load.Map);
    EXPECT_NE(std::find(streets.begin(), streets.end(), cp1251::FromUtf8("Мясницкая Улица")),
              streets.end());
    FigureRefs selection;
    const QSize image(1000, 700);
    EXPECT_TRUE(ShowBuildingView(
        load.Map, BuildingName(cp1251::FromUtf8("Лубянская Площадь"), "   3  "), image, selection));
    EXPECT_TRUE(
        ShowStreetView(load.Map, RoadName(cp1251::FromUtf8("Маросейка Улица")), image, selection));
}

// A PBF extract whose header states the date of its data, as replication
// extracts do; OSM XML has no such field.
void WritePbfWithDate(const std::filesystem::path& file, const char* timestamp) {
    osmium::io::Header header;
    header.set("osmosis_replication_timestamp", timestamp);
    header.add_box(osmium::Box{37.60, 55.75, 37.62, 55.76});
    osmium::io::Writer writer{file.string(), header};
    osmium::memory::Buffer buffer{1024, osmium::memory::Buffer::auto_grow::yes};
    using namespace osmium::builder::attr;
    const std::pair<double, double> corners[] = {
        {37.602, 55.756}, {37.603, 55.756}, {37.603, 55.7565}, {37.602, 55.7565}};
    for (int i = 0; i < 4; ++i)
        osmium::builder::add_node(buffer, _id(i + 1),
                                  _location(corners[i].first, corners[i].second));
    osmium::builder::add_way(buffer, _id(1), _nodes({1, 2, 3, 4, 1}), _tag("building", "yes"),
                             _tag("addr:street", "улица Маросейка"), _tag("addr:housenumber", "2"));
    writer(std::move(buffer));
    writer.close();
}

// The description tells where each map point lies: the box the map was cut
// to, and the very projection its points were placed with.
TEST(Import, DescriptionTurnsMapPointsBackIntoDegrees) {
    fixture::TempDir dir;
    const std::string pbf = (dir.path() / "dated.osm.pbf").string();
    WritePbfWithDate(pbf, "2020-07-14T21:21:02Z");
    using Box = std::array<double, 4>;
    const struct {
        const char* name;
        std::string input;
        std::optional<Box> bbox;
        Box box;                  // west, south, east, north
        const char* extractDate;  // null: the input file's modification time
    } cases[] = {
        {"the file's own box", Fixture("small.osm"), {}, {37.60, 55.75, 37.62, 55.76}, nullptr},
        {"a box given",
         Fixture("small.osm"),
         Box{37.6015, 55.7525, 37.6155, 55.7585},
         {37.6015, 55.7525, 37.6155, 55.7585},
         nullptr},
        {"a dated extract", pbf, {}, {37.60, 55.75, 37.62, 55.76}, "2020-07-14T21:21:02Z"},
    };
    for (const auto& c : cases) {
        const auto out = dir.path() / "city";
        ImportOsm({c.input, out.string(), c.bbox, {}, {}});
        const MapDescription d = ReadMapDescription(out);
        EXPECT_EQ(d.Source, "OpenStreetMap") << c.name;
        EXPECT_EQ(d.Attribution, "© OpenStreetMap contributors") << c.name;
        EXPECT_EQ(d.Licence, "ODbL 1.0") << c.name;
        if (c.extractDate) {
            EXPECT_EQ(d.ExtractDate, c.extractDate) << c.name;
        } else {
            const QDateTime modified = QFileInfo(QString::fromStdString(c.input)).lastModified();
            EXPECT_EQ(QDateTime::fromString(d.ExtractDate, Qt::ISODate).toSecsSinceEpoch(),
                      modified.toSecsSinceEpoch())
                << c.name << ": " << d.ExtractDate.toStdString();
            EXPECT_TRUE(d.ExtractDate.endsWith('Z')) << c.name;
        }
        const auto [west, south, east, north] = c.box;
        EXPECT_EQ(d.BoxWest, west) << c.name;
        EXPECT_EQ(d.BoxSouth, south) << c.name;
        EXPECT_EQ(d.BoxEast, east) << c.name;
        EXPECT_EQ(d.BoxNorth, north) << c.name;
        ASSERT_TRUE(d.IsGeoReferenced()) << c.name;
        const LocalProjection projection(west, south, east, north);
        const std::pair<double, double> points[] = {
            {west, north}, {east, south}, {37.6023, 55.7561}, {37.6190, 55.7512}, {37.63, 55.77}};
        for (const auto& [lon, lat] : points) {
            const MapXY xy = projection(lon, lat);
            const auto back = d.LonLat(xy.x, xy.y);
            ASSERT_TRUE(back) << c.name;
            EXPECT_NEAR(back->first, lon, 1e-9) << c.name;
            EXPECT_NEAR(back->second, lat, 1e-9) << c.name;
        }
        // And the points on the map: the building at 37.602..37.603 E, 55.756..55.7565 N
        // has a corner there, to the centimetre its single floats hold.
        const MapLoad load = LoadMap(out, nullptr);
        bool cornerFound = false;
        for (const auto& f : load.Map.Layers()[2]->Figures)
            for (const TMyPoint& p : static_cast<const TPoligon&>(*f).Points) {
                const auto at = d.LonLat(p.X, p.Y);
                cornerFound |=
                    std::abs(at->first - 37.602) < 2e-7 && std::abs(at->second - 55.7565) < 1e-7;
            }
        EXPECT_TRUE(cornerFound) << c.name;
    }
}

TEST(Import, BadInputsAreClearErrorsAndLeaveNothingBehind) {
    fixture::TempDir dir;
    const auto out = dir.path() / "city";
    EXPECT_THROW(ImportOsm({(dir.path() / "missing.osm").string(), out.string(), {}, {}, {}}),
                 ImportError);
    fixture::WriteFile(dir.path() / "broken.osm", std::string("<osm><node id=\"1\" lat=\"x"));
    try {
        ImportOsm({(dir.path() / "broken.osm").string(), out.string(), {}, {}, {}});
        FAIL() << "no error";
    } catch (const ImportError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.osm"), std::string::npos) << e.what();
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "broken.osm") << entry.path();
}

// The shared extracts: each imports, loads cleanly, every entry of its lists
// finds something, and every addressed building is listed.
class SharedExtracts : public testing::TestWithParam<const char*> {};

TEST_P(SharedExtracts, RoundTripThroughTheDirectories) {
    const char* shared = std::getenv("TARVELIN_SHARED_DIR");
    if (!shared)
        GTEST_SKIP() << "TARVELIN_SHARED_DIR is not set: the shared OpenStreetMap extracts are not "
                        "available";
    const auto input = std::filesystem::path(shared) / "osm" / GetParam();
    if (!std::filesystem::exists(input)) GTEST_SKIP() << input << " is missing";
    fixture::TempDir dir;
    const ImportSummary s = ImportOsm({input.string(), (dir.path() / "city").string(), {}, {}, {}});
    const MapLoad load = LoadMap(dir.path() / "city", nullptr);
    const MapLoadReport& report = load.Report;
    ASSERT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    const fixture::DirectoryRoundTrip r = fixture::RunDirectoryRoundTrip(load.Map);
    std::printf("%s: %d/%d street entries found, %d/%d houses found, %d/%d addresses listed\n",
                GetParam(), r.streetsFound, r.streets, r.pairsFound, r.pairs, r.addressesListed,
                r.addresses);
    EXPECT_GT(s.addressedBuildings, 0u);
    EXPECT_TRUE(r.AllFound()) << (r.misses.empty() ? "" : r.misses.front());
    const MapDescription d = ReadMapDescription(dir.path() / "city");
    EXPECT_EQ(d.Attribution, "© OpenStreetMap contributors");
    EXPECT_FALSE(d.ExtractDate.isEmpty());
    EXPECT_EQ(d.Name.toStdString(), s.mapName);
    EXPECT_FALSE(s.mapName.empty());
    ASSERT_TRUE(d.IsGeoReferenced());
    // The map's top left corner is the box's north-west corner.
    EXPECT_EQ(d.LonLat(0, 0), std::pair(*d.BoxWest, *d.BoxNorth));
}

INSTANTIATE_TEST_SUITE_P(Osm, SharedExtracts,
                         testing::Values("ru_moscow_basmanny_valhalla.osm.pbf",
                                         "ru_moscow_danilovsky_zkir.osm",
                                         "ru_sergiev-posad_center_zkir.osm",
                                         "ru_moscow_ostankino_graphhopper.osm.gz",
                                         "li_liechtenstein_valhalla.osm.pbf"),
                         fixture::SharedExtractName);

}  // namespace
