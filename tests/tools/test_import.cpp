#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_set>

#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tests/support/DirectoryRoundTrip.h"
#include "tests/support/LayerFixture.h"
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
    const ImportSummary s = ImportOsm({Fixture("small.osm"), out.string(), {}, {}});
    EXPECT_EQ(s.buildings, 4u);
    EXPECT_EQ(s.addressedBuildings, 3u);
    EXPECT_EQ(s.addressesFromNodes, 1u);
    EXPECT_EQ(s.namedRoads, 3u);
    EXPECT_EQ(s.transliterated, 1u);  // ä of Städtle
    const MapLoad load = LoadMap(out, nullptr);
    const MapLoadReport& report = load.Report;
    ASSERT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    EXPECT_EQ(load.Map.MapMinX, 0);
    EXPECT_EQ(load.Map.MapMinY, 0);
    EXPECT_LE(load.Map.MapMaxX, static_cast<int>(std::lround(s.width)));
    auto names = [&load](int layer) {
        std::vector<std::string> out;
        for (const auto& n : load.Map.Layers()[layer]->Names) out.push_back(cp1251::ToUtf8(n));
        return out;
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
    EXPECT_TRUE(ListHasItem(streets, cp1251::FromUtf8("Мясницкая Улица")));
    FigureRefs selection;
    const QSize image(1000, 700);
    EXPECT_TRUE(ShowBuildingView(
        load.Map, BuildingName(cp1251::FromUtf8("Лубянская Площадь"), "   3  "), image, selection));
    EXPECT_TRUE(
        ShowStreetView(load.Map, RoadName(cp1251::FromUtf8("Маросейка Улица")), image, selection));
}

TEST(Import, BadInputsAreClearErrorsAndLeaveNothingBehind) {
    fixture::TempDir dir;
    const auto out = dir.path() / "city";
    EXPECT_THROW(ImportOsm({(dir.path() / "missing.osm").string(), out.string(), {}, {}}),
                 ImportError);
    fixture::WriteFile(dir.path() / "broken.osm", std::string("<osm><node id=\"1\" lat=\"x"));
    try {
        ImportOsm({(dir.path() / "broken.osm").string(), out.string(), {}, {}});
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
    const ImportSummary s = ImportOsm({input.string(), (dir.path() / "city").string(), {}, {}});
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
}

INSTANTIATE_TEST_SUITE_P(Osm, SharedExtracts,
                         testing::Values("ru_moscow_basmanny_valhalla.osm.pbf",
                                         "ru_moscow_danilovsky_zkir.osm",
                                         "ru_sergiev-posad_center_zkir.osm",
                                         "ru_moscow_ostankino_graphhopper.osm.gz",
                                         "li_liechtenstein_valhalla.osm.pbf"),
                         [](const auto& info) {
                             std::string n = info.param;
                             n = n.substr(0, n.find('.'));
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
