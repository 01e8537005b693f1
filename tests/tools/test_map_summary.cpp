/*
 * Checks the JSON summary and the search, list and find answers for small maps, both by calling
 * the functions directly and by running the built tools. The map comes first, either as a folder
 * of layer files that LoadMap reads back or in memory through MapBuilder; the last test reads a
 * folder beside the built tools instead. Answers are compared as JSON text, so the order of the
 * keys and the spacing count as much as the values. No map outlives its test, so the tests can run
 * in any order.
 */
#include <gtest/gtest.h>

#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tests/support/RunTool.h"
#include "tools/summary/MapSummary.h"

using namespace tarvelin;

using fixture::Lyr;

namespace {

TEST(Inspect, SummarisesTheLoadedMap) {
    fixture::TempDir dir;
    fixture::WriteLayer(
        dir.path(), "Roads",
        Lyr().Header({{1, 2, -1}}, 2, 0, 0.5f).Polyline(0, {{0, 0}, {30, 40}}, 5).Text(1, 1, 2, 0),
        fixture::Ppy({"\xD3\xEB\xE8\xF6\xE0 \xCC\xE8\xF0\xE0", "a"}));
    fixture::WriteLayer(dir.path(), "Basis",
                        Lyr().Header({}, 1, 1).Polygon(0, {{-5, 7}, {1, 2}, {3, 4}}),
                        fixture::Ppy({}));
    // The folder holds two layers only, so one load both fills a map and reports trouble, and the
    // summary has to carry the two together.
    const MapLoad load = LoadMap(dir.path(), nullptr);
    const MapLoadReport& report = load.Report;
    const std::string json = MapSummaryJson(load.Map, report);
    // Both layers count, the hidden one too: x -5 comes from Basis, while y 0 and the far corner
    // 30,40 come from the line in Roads.
    EXPECT_NE(json.find(R"("bounds":[-5,0,30,40])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("data_check":["Error load data  #1"])"), std::string::npos) << json;
    // The expected value is left open after "file ", so the rest of the message may vary with the
    // temporary folder.
    EXPECT_NE(json.find(R"("load_error":"Cannot open file )"), std::string::npos) << json;
    // The two figures are one polyline and one text. The 2 points are the ends of the polyline;
    // the text adds none.
    EXPECT_NE(json.find(R"({"name":"Roads","visible":true,"min_scale":0.5,"styles":1,"figures":2,)"
                        R"("polygons":0,"polylines":1,"texts":1,"names":2,"points":2})"),
              std::string::npos)
        << json;
    // The third Header argument is 1 here and 0 for Roads, which comes out as visible false
    // against true. The scale left off reads as 0.
    EXPECT_NE(json.find(R"({"name":"Basis","visible":false,"min_scale":0,"styles":0,"figures":1,)"
                        R"("polygons":1,"polylines":0,"texts":0,"names":0,"points":3})"),
              std::string::npos)
        << json;
}

// The ranked matches as the lists show them: the house without its padding,
// empty for a street alone; nothing for a miss.
TEST(Inspect, SearchPrintsTheRankedMatches) {
    fixture::MapBuilder map;
    map.Style(0, 0xFFFFFF, 0x808080);
    map.Style(2, 0x8090A0, 0x405060);
    for (const char* house : {"Садовая 12", "Садовая 12/1", "Мира 5"})
        map.Polygon(2, 0, {{0, 0}, {10, 0}, {10, 10}}, cp1251::FromUtf8(house));
    // These names are converted to Cp1251 before they go in. The roads carry their kind in front,
    // and the answers below give it behind the name.
    for (const char* road : {"Улица Садовая", "Проспект Мира", "Улица Мира"})
        map.Polyline(0, 0, {{0, 0}, {10, 10}}, 2, cp1251::FromUtf8(road));
    const struct {
        const char* typed;
        const char* json;
    } cases[] = {
        {"садовая, 12", R"({"matches":[{"street":"Садовая Улица","house":"12"},)"
                        R"({"street":"Садовая Улица","house":"12/1"}]})"},
        {"пр-т мира", R"({"matches":[{"street":"Мира Проспект","house":""},)"},
        {"несуществующая 99", R"({"matches":[]})"},
    };
    for (const auto& c : cases) {
        const std::string json = SearchJson(map.Map(), c.typed, 0, 0);
        // A match from position 0 can only be at the start, so a case may give the whole answer or
        // just its beginning. The second case ends in a comma: a further match must follow, but
        // which one is left open.
        EXPECT_EQ(json.rfind(c.json, 0), 0u) << c.typed << ": " << json;
    }
}

// A folder of five small layers and two pharmacies far apart, at x 100 and 900.
void WritePlacesFolder(const std::filesystem::path& dir) {
    // The one polygon spans 0 to 1000 both ways, so the places written next lie within the map.
    fixture::WriteFiveLayers(
        dir, Lyr().Header({{1, 2, -1}}, 1).Polygon(0, {{0, 0}, {1000, 0}, {1000, 1000}}),
        fixture::Ppy({" "}));
    // Each place is a polygon of a single point. All share y 500, so only x tells which of the two
    // pharmacies is nearer to a view.
    fixture::WriteLayer(dir, "Places",
                        Lyr()
                            .Header({{1, 2, -1}, {3, 4, -1}}, 3, 0, 0.5f)
                            .Polygon(0, {{100, 500}})
                            .Polygon(0, {{900, 500}})
                            .Polygon(1, {{500, 500}}),
                        fixture::Ppy({"West", "East", "\xD4\xF0\xE0\xF3 \xCC\xE0\xF0\xF2\xE0"}));
    // Kind0 and Kind1 go by the first argument of Polygon above: West and East, with 0, are
    // pharmacies, and the third place, with 1, is a cafe.
    fixture::WriteFile(dir / "map.ini", "[Places]\nKind0=pharmacy\nKind1=cafe\n");
}

TEST(Inspect, PlacesPerKindInTheSummary) {
    fixture::TempDir dir;
    WritePlacesFolder(dir.path());
    const MapLoad load = LoadMap(dir.path(), nullptr);
    const std::string json = MapSummaryJson(load.Map, load.Report);
    // The warning is null because the layer has as many names as places, three of each. The scale
    // 0.5 comes from the layer's header.
    EXPECT_NE(json.find(R"("places":{"figures":3,"min_scale":0.5,"kinds":{"cafe":1,"pharmacy":2},)"
                        R"("warning":null})"),
              std::string::npos)
        << json;
    // A folder without places says nothing of them.
    std::filesystem::remove(dir.path() / "Places.lyr");
    std::filesystem::remove(dir.path() / "Places.ppy");
    const MapLoad plain = LoadMap(dir.path(), nullptr);
    // Looks for the bare word, so neither an empty "places" object nor a null one would pass.
    EXPECT_EQ(MapSummaryJson(plain.Map, plain.Report).find("places"), std::string::npos);
}

// The places in the same list as the addresses, the nearest to the middle of
// the view first; a damaged places layer is a warning, and the exit status 0.
TEST(Inspect, SearchListsPlacesNearestTheViewsMiddleFirst) {
    fixture::TempDir dir;
    WritePlacesFolder(dir.path());
    const std::string inspect = std::string(TARVELIN_BIN_DIR) + "/tarvelin-inspect";
    const std::string folder = dir.path().string();
    // The first two searches differ in the view's middle number: 0 is nearer to West at x 100, and
    // 850 is nearer to East at 900, so the same pair comes in either order. They also name the
    // kind in two languages. The third has a single match and needs no view.
    const struct {
        std::vector<std::string> args;
        const char* json;
    } cases[] = {
        {{"--search", "аптека", "--size", "100x100", "--view", "1,0,450"},
         R"({"matches":[{"place":"West","kind":"pharmacy"},{"place":"East","kind":"pharmacy"}]})"},
        {{"--search", "Apotheke", "--size", "100x100", "--view", "1,850,450"},
         R"({"matches":[{"place":"East","kind":"pharmacy"},{"place":"West","kind":"pharmacy"}]})"},
        {{"--search", "фрау марта"}, R"({"matches":[{"place":"Фрау Марта","kind":"cafe"}]})"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{folder};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const fixture::ToolRun run = fixture::RunTool(inspect, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The whole output is compared, line end included. args[1] is the typed text, since each
        // case begins with --search.
        EXPECT_EQ(run.out, std::string(c.json) + "\n") << c.args[1];
    }
    // Overwrites the three names with one while the layer keeps its three places; that mismatch is
    // the damage the tools must report and survive.
    fixture::WriteFile(dir.path() / "Places.ppy", fixture::Ppy({"West"}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{folder},
          std::vector<std::string>{folder, "--search", "аптека"}}) {
        const fixture::ToolRun run = fixture::RunTool(inspect, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("tarvelin-inspect: warning: File "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Places.ppy holds 1 names for 3 places."), std::string::npos)
            << run.err;
    }
    // The renderer reads the same damaged folder and must warn under its own name, still with
    // status 0.
    const fixture::ToolRun render =
        fixture::RunTool(std::string(TARVELIN_BIN_DIR) + "/tarvelin-render",
                         {folder, "--size", "100x100", "-o", (dir.path() / "out.png").string()});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    EXPECT_NE(render.err.find("tarvelin-render: warning: File "), std::string::npos) << render.err;
}

// A map that does not show kinds: the lists and the field show its streets
// by their own names, and the finds take back exactly what is printed.
TEST(Inspect, AMapWithoutKindsPrintsAndTakesItsStreetsOwnNames) {
    fixture::MapBuilder map;
    // Unlike the tests with Cp1251 names, this one hands its names over as plain UTF-8.
    map.Map().SetNaming({NameEncoding::Utf8, false});
    map.Style(0, 0xFFFFFF, 0x808080);
    map.Style(2, 0x8090A0, 0x405060);
    for (const char* house :
         {"Sendlinger Straße 25", "Sendlinger Straße 27a", "Sonnenstraße 27", "Löwengrube 10"})
        map.Polygon(2, 0, {{0, 0}, {10, 0}, {10, 10}}, house);
    for (const char* road : {"Улица Sendlinger Straße", "Улица Marienplatz", "Улица Löwengrube"})
        map.Polyline(0, 0, {{0, 0}, {10, 10}}, 2, road);
    const std::vector<std::string> streets = StreetLines(map.Map());
    // Roads and buildings both feed the list: Marienplatz has only a road, Sonnenstraße only a
    // house. The word in front of each road's name is gone.
    EXPECT_EQ(streets, (std::vector<std::string>{"Löwengrube", "Marienplatz", "Sendlinger Straße",
                                                 "Sonnenstraße"}));
    const QSize image(1000, 700);
    for (const std::string& street : streets) {
        const std::vector<std::string> houses = HouseLines(map.Map(), street);
        // Sonnenstraße, which no road bears, by its building.
        EXPECT_NE(FindStreetJson(map.Map(), street, image).find(R"("found":true)"),
                  std::string::npos)
            << street;
        // The house goes back in with its padding, just as HouseLines gave it. Marienplatz has no
        // houses, so for it this loop does nothing.
        for (const std::string& house : houses)
            EXPECT_NE(FindBuildingJson(map.Map(), street, house, image).find(R"("found":true)"),
                      std::string::npos)
                << street << " / " << house;
    }
    // In these lines the house is right-aligned in four columns and two spaces follow, so "27a"
    // gets one space in front and "25" gets two.
    EXPECT_EQ(HouseLines(map.Map(), "Sendlinger Straße"),
              (std::vector<std::string>{"  25  ", " 27a  "}));
    // ß may be typed as ss, the street may be shortened, and the number may come first. House 25
    // must lead in each case, ahead of 27a on the same street.
    for (const char* typed :
         {"Sendlinger Straße 25", "sendlinger strasse 25", "Sendlinger Str. 25", "25 sendlinger"})
        EXPECT_EQ(SearchJson(map.Map(), typed, 0, 0)
                      .rfind(R"({"matches":[{"street":"Sendlinger Straße","house":"25"})", 0),
                  0u)
            << typed << ": " << SearchJson(map.Map(), typed, 0, 0);
    // The ö is found as itself, as oe and as a plain o, and the answer keeps the map's own
    // spelling.
    for (const char* typed : {"Löwengrube 10", "Loewengrube 10", "lowengrube 10"})
        EXPECT_EQ(SearchJson(map.Map(), typed, 0, 0)
                      .rfind(R"({"matches":[{"street":"Löwengrube","house":"10"})", 0),
                  0u)
            << typed << ": " << SearchJson(map.Map(), typed, 0, 0);
}

// The lists the inspector prints are the viewer's: a street whose houses the
// lists give under a lane's entry has no entry, and no houses, of its own.
TEST(Inspect, ListsAreTheViewersLists) {
    fixture::MapBuilder map;
    map.Style(0, 0xFFFFFF, 0x808080);
    map.Style(2, 0x8090A0, 0x405060);
    for (const char* house : {"Садовая 12", "Садовая 3", "Мира 5"})
        map.Polygon(2, 0, {{0, 0}, {10, 0}, {10, 10}}, cp1251::FromUtf8(house));
    for (const char* road : {"Переулок Садовая", "Проспект Мира"})
        map.Polyline(0, 0, {{0, 0}, {10, 10}}, 2, cp1251::FromUtf8(road));
    using Lines = std::vector<std::string>;
    // Three buildings on two streets give two entries, each with the kind of its road. No entry
    // with Улица is made for Садовая, although its houses name no kind.
    EXPECT_EQ(StreetLines(map.Map()), (Lines{"Мира Проспект", "Садовая Переулок"}));
    // House 3 comes before 12 although it was added later. A name that is no entry, or an empty
    // one, gives an empty list and no error.
    const struct {
        const char* street;
        Lines houses;
    } cases[] = {
        {"Садовая Переулок", {"   3  ", "  12  "}},
        {"Садовая Улица", {}},  // not an entry of the list
        {"Мира Улица", {}},
        {"Мира Проспект", {"   5  "}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(HouseLines(map.Map(), c.street), c.houses) << c.street;
}

// Find street says what it showed; an empty text, or an empty list, finds
// nothing, even where buildings' names make no entry.
TEST(Inspect, FindStreetSaysWhatItShowed) {
    fixture::MapBuilder map;
    map.Style(0, 0xFFFFFF, 0x808080);
    map.Style(2, 0x8090A0, 0x405060);
    // The last two names are the awkward ones: " 5" has nothing in front of its number, so an
    // empty search must not take it for a match, and the cafe has no house number at all.
    for (const char* house : {"Садовая 12", "Лесная 3", " 5", "Кафе \"Ромашка\""})
        map.Polygon(2, 0, {{0, 0}, {10, 0}, {10, 10}}, cp1251::FromUtf8(house));
    map.Polyline(0, 0, {{0, 0}, {10, 10}}, 2, cp1251::FromUtf8("Улица Садовая"));
    // The road is preferred where there is one; Лесная has only a building and is shown by that.
    // The answer turns the name round, kind first, even when nothing is found.
    const struct {
        const char* street;
        const char* json;  // how the answer begins
    } cases[] = {
        {"Садовая Улица", R"({"name":"Улица Садовая","found":true,"shown":"road","selected":1,)"},
        {"Лесная Улица",
         R"({"name":"Улица Лесная","found":true,"shown":"buildings","selected":1,)"},
        {"Нет Улица", R"({"name":"Улица Нет","found":false,"shown":"none","selected":0,)"},
        {"", R"({"name":"","found":false,"shown":"none","selected":0,)"},
    };
    for (const auto& c : cases) {
        const std::string json = FindStreetJson(map.Map(), c.street, QSize(800, 600));
        EXPECT_EQ(json.rfind(c.json, 0), 0u) << c.street << ": " << json;
    }
}

TEST(Inspect, SearchFromTheCommandLine) {
    // The map here is the folder Tarvelin in the build's output, so that folder must be there
    // before the test runs. The shortened пер has to find the street listed as Переулок.
    const fixture::ToolRun run = fixture::RunTool(
        std::string(TARVELIN_BIN_DIR) + "/tarvelin-inspect",
        {std::string(TARVELIN_BIN_DIR) + "/Tarvelin", "--search", "весёлый пер 3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind(R"({"matches":[{"street":"Весёлый Переулок","house":"3"})", 0), 0u)
        << run.out;
}

}  // namespace
