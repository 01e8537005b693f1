/*
 * Checks how the optional layer of places loads along with a map folder's five layers, and how its
 * styles get their kinds from the [Places] section of map.ini. The folder tests write a good map,
 * add places that are sound, absent or damaged, run LoadMap, and look at both the map and its
 * report. A fault in the places must not fail the load, while a fault in the five layers leaves
 * the places empty. The last test needs no folder: it reads kinds from text and writes them from a
 * layer.
 */
#include <gtest/gtest.h>

#include "model/MapLoader.h"
#include "model/PlaceLoad.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

using fixture::Lyr;

namespace {

// Two places of two kinds, named in map.ini.
void WriteGoodPlaces(const std::filesystem::path& dir) {
    // The styles are crossed on purpose with the order of the figures: the first place has style
    // 1, a station, and the second style 0, a pharmacy. Code that took a figure's index for its
    // style would swap the two kinds.
    fixture::WriteLayer(dir, kPlacesLayerName,
                        Lyr()
                            .Header({{1, 2, -1}, {3, 4, -1}}, 2, 0, 0.6f)
                            .Polygon(1, {{5, 6}})
                            .Polygon(0, {{900, 700}}),
                        fixture::Ppy({"Ригла", "Central"}));
    fixture::WriteFile(dir / "map.ini",
                       "[Map]\nSource=Test\n\n[Places]\nKind0=pharmacy\nKind1=station\n");
}

class LoadPlacesTest : public testing::Test {
  protected:
    // GoogleTest builds the fixture anew for each test, so no test finds files that another one
    // wrote.
    fixture::TempDir dir;
};

TEST_F(LoadPlacesTest, PlacesLoadBesideTheFiveLayersWithTheirKinds) {
    fixture::WriteGoodMap(dir.path());
    WriteGoodPlaces(dir.path());
    const MapLoad load = LoadMap(dir.path(), nullptr);
    EXPECT_TRUE(load.Report.LoadedCleanly());
    EXPECT_FALSE(load.Report.PlacesWarning);
    const PlaceLayer& places = load.Map.Places();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places.Layer.Names, (std::vector<std::string>{"Ригла", "Central"}));
    EXPECT_EQ(places.KindOf(0), PlaceKindOf("station"));
    EXPECT_EQ(places.KindOf(1), PlaceKindOf("pharmacy"));
    EXPECT_EQ(places.At(1).X, 900);
    // The expected value must be 0.6f: widened to double it is about 0.60000002, too far from 0.6
    // for EXPECT_DOUBLE_EQ to accept.
    EXPECT_DOUBLE_EQ(places.Layer.MinScale, 0.6f);
    // The places lie beyond the five layers' points, and leave their bounds as they are.
    EXPECT_EQ(load.Map.MapMaxX, 10);
    EXPECT_EQ(load.Map.MapMaxY, 20);
}

TEST_F(LoadPlacesTest, AFolderWithoutPlacesLoadsAsBefore) {
    fixture::WriteGoodMap(dir.path());
    const MapLoad load = LoadMap(dir.path(), nullptr);
    EXPECT_TRUE(load.Report.LoadedCleanly());
    EXPECT_FALSE(load.Report.PlacesWarning);
    EXPECT_TRUE(load.Report.Warnings().empty());
    EXPECT_TRUE(load.Map.Places().empty());
}

// Every way a places layer can be damaged leaves the five layers loaded and
// the places out, with a warning that names the file.
TEST_F(LoadPlacesTest, ADamagedLayerIsAWarningAndThePlacesAreLeftOut) {
    // The rows copy this header, which has one style, so style 0 is the only one a figure may use.
    // Its size is where the figure begins: cutting at header.size() + 12 keeps the header whole
    // and breaks off inside the figure.
    const Lyr header = Lyr().Header({{1, 2, -1}}, 1);
    const struct {
        const char* name;
        Lyr lyr;
        std::string ppy;  // "-": no names file
        const char* file;
        const char* says;
        PlacesFault::Kind kind;
    } cases[] = {
        {"no names file", Lyr(header).Polygon(0, {{1, 1}}), "-", "Places.ppy", "Cannot open file",
         PlacesFault::Kind::Load},
        {"cut short", Lyr(header).Polygon(0, {{1, 1}}).Truncate(header.size() + 12),
         fixture::Ppy({"a"}), "Places.lyr", "ends before", PlacesFault::Kind::CutShort},
        {"a name too few", Lyr(header).Polygon(0, {{1, 1}}), "", "Places.ppy", "0 names for 1",
         PlacesFault::Kind::NameCount},
        {"a line, not a point", Lyr(header).Polyline(0, {{1, 1}}, 2), fixture::Ppy({"a"}),
         "Places.lyr", "not a single point", PlacesFault::Kind::NotAPoint},
        {"two points", Lyr(header).Polygon(0, {{1, 1}, {2, 2}}), fixture::Ppy({"a"}), "Places.lyr",
         "not a single point", PlacesFault::Kind::NotAPoint},
        {"a text", Lyr(header).Text(1, 1, 8, 0), fixture::Ppy({"a"}), "Places.lyr",
         "not a single point", PlacesFault::Kind::NotAPoint},
        {"a style it lacks", Lyr(header).Polygon(3, {{1, 1}}), fixture::Ppy({"a"}), "Places.lyr",
         "style 3", PlacesFault::Kind::MissingStyle},
        {"a bad number", Lyr(header).Polygon(0, {{fixture::kNaN, 1}}), fixture::Ppy({"a"}),
         "Places.lyr", "Bad number", PlacesFault::Kind::Load},
    };
    for (const auto& c : cases) {
        // Each row gets its own folder, since a names file left by another row would spoil the one
        // that wants none.
        fixture::TempDir folder;
        fixture::WriteGoodMap(folder.path());
        fixture::WriteFile(folder.path() / "Places.lyr", c.lyr.data(), c.lyr.size());
        if (c.ppy != "-") fixture::WriteFile(folder.path() / "Places.ppy", c.ppy);
        const MapLoad load = LoadMap(folder.path(), nullptr);
        EXPECT_TRUE(load.Report.LoadedCleanly()) << c.name;
        EXPECT_EQ(load.Map.Layer(LayerRole::Homes).Figures.size(), 1u) << c.name;
        EXPECT_TRUE(load.Map.Places().empty()) << c.name;
        // This must be an ASSERT, because the lines below dereference the optional. When it fails,
        // the remaining rows are not run.
        ASSERT_TRUE(load.Report.PlacesWarning) << c.name;
        EXPECT_NE(load.Report.PlacesWarning->find(c.file), std::string::npos)
            << c.name << ": " << *load.Report.PlacesWarning;
        EXPECT_NE(load.Report.PlacesWarning->find(c.says), std::string::npos)
            << c.name << ": " << *load.Report.PlacesWarning;
        EXPECT_EQ(load.Report.Warnings().back(), *load.Report.PlacesWarning) << c.name;
        ASSERT_TRUE(load.Report.PlacesProblem) << c.name;
        // The same fault is reported as data beside the text. Load covers two rows, the names file
        // that cannot be opened and the bad number, so there only the path and the wording tell
        // them apart.
        EXPECT_EQ(load.Report.PlacesProblem->What, c.kind) << c.name;
        EXPECT_NE(load.Report.PlacesProblem->FullPath.find(c.file), std::string::npos) << c.name;
    }
}

TEST_F(LoadPlacesTest, PlacesAreNotLookedAtWhenTheFiveLayersFailed) {
    fixture::WriteGoodMap(dir.path());
    WriteGoodPlaces(dir.path());
    // The places themselves are sound here, so only the missing street layer can be the reason
    // that they stay empty.
    std::filesystem::remove(dir.path() / "Street.lyr");
    const MapLoad load = LoadMap(dir.path(), nullptr);
    EXPECT_TRUE(load.Report.LoadError);
    EXPECT_TRUE(load.Map.Places().empty());
}

TEST(PlacesIni, KindsOfStylesAndBack) {
    const struct {
        const char* name;
        const char* ini;
        std::vector<int> kinds;
    } cases[] = {
        {"in order",
         "[Places]\nKind0=cafe\nKind1=school\n",
         {PlaceKindOf("cafe"), PlaceKindOf("school")}},
        {"another section's keys are not its",
         "[Map]\nKind0=cafe\n[Places]\nKind1=school\n",
         {kUnknownPlaceKind, PlaceKindOf("school")}},
        {"the section's name in any case, blanks and quotes",
         "[places]\r\n  Kind1 = \"cafe\"\r\n",
         {kUnknownPlaceKind, PlaceKindOf("cafe")}},
        {"an unknown id, a style beyond the layer's, keys that are no style",
         "[Places]\nKind0=spaceport\nKind2=cafe\nKind=cafe\nKindx=cafe\nKind1x=cafe\n",
         {kUnknownPlaceKind, kUnknownPlaceKind}},
        {"no section", "[Map]\nSource=x\n", {kUnknownPlaceKind, kUnknownPlaceKind}},
    };
    // The 2 is the layer's number of styles and sets the length of the result. A style without a
    // usable key gets kUnknownPlaceKind, and Kind2 is ignored because the styles are 0 and 1.
    for (const auto& c : cases) EXPECT_EQ(StyleKindsFromIni(c.ini, 2), c.kinds) << c.name;

    PlaceLayer places;
    EXPECT_EQ(PlacesIniSection(places), "");
    const int cafe = PlaceKindOf("cafe"), school = PlaceKindOf("school");
    // StyleOf changes the layer: a kind asked for the first time gets the next free style, and one
    // asked for again keeps its own. So cafe stays 0 and the section written below has two lines,
    // not three.
    EXPECT_EQ(places.StyleOf(cafe), 0);
    EXPECT_EQ(places.StyleOf(school), 1);
    EXPECT_EQ(places.StyleOf(cafe), 0);
    const std::string section = PlacesIniSection(places);
    EXPECT_EQ(section, "[Places]\nKind0=cafe\nKind1=school\n");
    EXPECT_EQ(StyleKindsFromIni(section, 2), places.StyleKinds);
}

}  // namespace
