/*
 * Checks how building and road names become the street and house entries of the lists, and how an
 * entry is turned back into a name that finds figures on a map. Small maps are built in memory,
 * buildings on layer 2 and roads on layer 0, with names given in Windows-1251 and mostly compared
 * as UTF-8. The first tests go from names to entries and the Rebuild cases go back; the view tests
 * follow a name to the figures selected and the scale and offsets shown. The last test runs both
 * directions over a sample city, or is skipped without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tests/search/TestCities.h"
#include "tests/support/DirectoryRoundTrip.h"
#include "tests/support/MapFixture.h"
#include "tests/support/StreetByStreet.h"

using namespace tarvelin;

namespace {

// The expected scales and offsets below rest on this size. A find leaves 60 pixels free in each
// direction, so 940 x 640 is what a street is fitted to, and the centre lies at (500, 350).
constexpr QSize kImage(1000, 700);

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }
std::vector<std::string> W(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8) out.push_back(W(s));
    return out;
}
// Back to UTF-8, so that results can be compared with the plain literals of the tests and read
// when a check fails.
std::vector<std::string> U(const std::vector<std::string>& bytes) {
    std::vector<std::string> out;
    out.reserve(bytes.size());
    for (const auto& b : bytes) out.push_back(cp1251::ToUtf8(b));
    return out;
}

// The map starts empty in each test, since the framework makes a new fixture object for every one.
class Directory : public testing::Test {
  protected:
    // The layer decides how the name is read: a polygon on layer 0 gives a road's entry just as a
    // polyline there does. One point is enough, as the entry tests look at names and not at
    // shapes.
    void Name(int layer, const char* utf8) { map.Polygon(layer, 0, {{0, 0}}, W(utf8)); }
    std::vector<std::string> Streets() { return U(StreetEntries(map.Map())); }
    std::vector<std::string> Houses(const char* street) {
        return U(HouseEntries(map.Map(), W(street)));
    }
    fixture::MapBuilder map;
};

// The street is what stands before the last blank, so "Новая Лесная 7" gives "Новая Лесная", and
// "Улица" is added as its kind. A leading "пл." is dropped and makes the kind "Площадь". A name
// without a blank is taken whole; one with nothing before its last blank, or ending in a blank or
// a quote, gives no entry.
TEST_F(Directory, HomesNamesToStreetEntries) {
    const struct {
        const char* name;
        const char* entry;  // nullptr: none
    } cases[] = {
        {"Садовая 12", "Садовая Улица"},
        {"пл.Речная 3", "Речная Площадь"},
        {"Новая Лесная 7", "Новая Лесная Улица"},
        {"Вокзал", "Вокзал Улица"},
        {" Школа", nullptr},
        {"Кинотеатр \"Родина\"", nullptr},
        {"Садовая 14 ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // A new map for each name, so that an entry left by an earlier case cannot hide that this
        // one gives none.
        fixture::MapBuilder fresh;
        fresh.Polygon(2, 0, {{0, 0}}, W(c.name));
        const auto entries = U(StreetEntries(fresh.Map()));
        EXPECT_EQ(entries, c.entry ? std::vector<std::string>{c.entry} : std::vector<std::string>{})
            << c.name;
    }
}

// A road's first word is its kind and moves to the end: "Проспект Мира" becomes "Мира Проспект".
// "Переулок " still has a blank to split at, so it gives an entry with an empty street before the
// kind, while a leading blank or no blank at all gives none.
TEST_F(Directory, RoadsNamesToStreetEntries) {
    const struct {
        const char* name;
        const char* entry;
    } cases[] = {
        {"Улица Садовая", "Садовая Улица"},
        {"Проспект Мира", "Мира Проспект"},
        {"Улица Новая Лесная", "Новая Лесная Улица"},
        {"Площадь Речная", "Речная Площадь"},
        {"Переулок ", " Переулок"},
        {" Тропа", nullptr},
        {"Тверская", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        fixture::MapBuilder fresh;
        fresh.Polyline(0, 0, {{0, 0}}, 1, W(c.name));
        const auto entries = U(StreetEntries(fresh.Map()));
        EXPECT_EQ(entries, c.entry ? std::vector<std::string>{c.entry} : std::vector<std::string>{})
            << c.name;
    }
}

// Duplicates are dropped by exact text: "Садовая 12/1" and the road "Улица Садовая" add nothing,
// but "садовая 1" differs in case and gets its own entry. The buildings' entries come before the
// roads', although the roads are on the lower layer.
TEST_F(Directory, OneEntryPerStreetInTheOrderMet) {
    for (const char* n : {"Садовая 12", "Садовая 12/1", "пл.Речная 3", "садовая 1"}) Name(2, n);
    for (const char* n : {"Улица Садовая", "Площадь Речная", "Проспект Мира"}) Name(0, n);
    EXPECT_EQ(Streets(), (std::vector<std::string>{"Садовая Улица", "Речная Площадь",
                                                   "садовая Улица", "Мира Проспект"}));
}

// A house entry has six characters: the part before the slash is set right in four, then come the
// slash part or two blanks. So 5 gives "   5  ", 12/1 gives "  12/1" and 10а gives " 10а  ". The
// second "Садовая 12" adds no second entry.
TEST_F(Directory, HouseEntries) {
    for (const char* n : {"Садовая 12", "Садовая 12/1", "Садовая 5", "Садовая 5/2", "Садовая 123",
                          "Садовая 1234", "Садовая 10а", "Новая Садовая 4", "Садовая 14 ",
                          "пл.Речная 3", "Садовая 12", " Садовая 9", "Садовая 8\""})
        Name(2, n);
    // Only the street's own houses: not those of "Новая Садовая", nor a name
    // ending in a blank, which no house entry could rebuild.
    EXPECT_EQ(Houses("Садовая Улица"),
              (std::vector<std::string>{"  12  ", "  12/1", "   5  ", "   5/2", " 123  ", "1234  ",
                                        " 10а  "}));
    // A building's name does not tell a lane from a street, so both kinds list the same houses.
    // Only a square is told apart, by its "пл.".
    EXPECT_EQ(Houses("Садовая Переулок"), Houses("Садовая Улица"));
    EXPECT_EQ(Houses("Новая Садовая Улица"), std::vector<std::string>{"   4  "});
    EXPECT_EQ(Houses("Речная Площадь"), std::vector<std::string>{"   3  "});
    // Without a blank the text has no kind to split off, so it is no street entry and has no
    // houses.
    EXPECT_TRUE(Houses("Безпробела").empty());
}

// " Переулок" is the entry the road "Переулок " makes. Its street part is empty, and no building
// may be taken as belonging to it.
TEST_F(Directory, TrailingBlankRoadListsNoHouses) {
    for (const char* n : {"Садовая 12", "пл.Речная 3", "Вокзал"}) Name(2, n);
    EXPECT_TRUE(Houses(" Переулок").empty());
}

// A building's "… Улица" entry stands only where it leads somewhere its
// road's entry does not.
TEST_F(Directory, BuildingsEntriesGiveWayToTheirRoadsKind) {
    // "Садовая Улица" is left out because "Садовая Переулок" lists the same house 12. "Мира Улица"
    // stays, as a road of that kind exists, and "Речная Улица" stays because the square lists only
    // the "пл." houses. "кожевенный Улица" stays too: the road is spelt with a capital, so it
    // replaces only the entry of "Кожевенный 3".
    for (const char* n : {"Садовая 12", "Мира 5", "пл.Речная 3", "Речная 4", "Лесная 1",
                          "кожевенный 2", "Кожевенный 3"})
        Name(2, n);
    for (const char* n : {"Переулок Садовая", "Проспект Мира", "Улица Мира", "Площадь Речная",
                          "Переулок Кожевенный"})
        Name(0, n);
    EXPECT_EQ(Streets(),
              (std::vector<std::string>{"Мира Улица", "Речная Площадь", "Речная Улица",
                                        "Лесная Улица", "кожевенный Улица", "Садовая Переулок",
                                        "Мира Проспект", "Кожевенный Переулок"}));
}

TEST_F(Directory, FindStreetShowsTheBuildingsOfAStreetWithoutRoads) {
    map.Polygon(2, 0, {{100, 100}, {110, 110}}, W("Лесная 1"));
    map.Polygon(2, 0, {{300, 200}, {310, 210}}, W("Лесная 2"));
    map.Polygon(2, 0, {{900, 900}, {910, 910}}, W("Садовая 1"));
    FigureRefs selection;
    const auto view = ShowStreetEntryView(map.Map(), W("Лесная Улица"), kImage, selection);
    ASSERT_TRUE(view);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(selection[0]->Index, 0);
    EXPECT_EQ(selection[1]->Index, 1);
    EXPECT_DOUBLE_EQ(view->Scale, 3.6);  // 210 x 110 fits at more than the largest scale
    // A failed find must leave the earlier selection alone, which the count of 2 on the next line
    // confirms.
    EXPECT_FALSE(ShowStreetEntryView(map.Map(), W("Нет Улица"), kImage, selection));
    EXPECT_EQ(selection.size(), 2u);
}

// An empty text is no street entry: the buildings whose names make no entry
// at all are not its buildings.
TEST_F(Directory, FindStreetOfAnEmptyTextFindsNothing) {
    // None of these four names makes an entry. If having no entry counted as equal to the empty
    // text, the find would select them all.
    for (const char* n : {"", " 5", "Кафе \"Ромашка\"", "Садовая "})
        map.Polygon(2, 0, {{100, 100}, {110, 110}}, W(n));
    map.Polyline(0, 0, {{0, 0}, {10, 10}}, 2, W(" Проезд"));
    ASSERT_TRUE(Streets().empty());
    FigureRefs selection{map.Layer(2).Figures[1].get()};
    // Starts as Road so that the check for None proves the call wrote it.
    StreetShown shown = StreetShown::Road;
    EXPECT_FALSE(ShowStreetEntryView(map.Map(), "", kImage, selection, &shown));
    EXPECT_EQ(shown, StreetShown::None);
    EXPECT_EQ(selection.size(), 1u);  // left as it was
    EXPECT_TRUE(StreetBuildings("", map.Layer(2)).empty());
}

// Which of the two find street showed: the road, or the buildings where no
// road bears the name.
TEST_F(Directory, FindStreetSaysWhatItShowed) {
    // "Садовая" has both a building and a road, "Лесная" a building only. The road is preferred,
    // and the building is then not selected with it.
    map.Polygon(2, 0, {{100, 100}, {110, 110}}, W("Лесная 1"));
    map.Polygon(2, 0, {{200, 100}, {210, 110}}, W("Садовая 1"));
    map.Polyline(0, 0, {{0, 0}, {500, 10}}, 2, W("Улица Садовая"));
    const struct {
        const char* street;
        StreetShown shown;
        size_t selected;
    } cases[] = {{"Садовая Улица", StreetShown::Road, 1},
                 {"Лесная Улица", StreetShown::Buildings, 1},
                 {"Нет Улица", StreetShown::None, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.street);
        FigureRefs selection;
        StreetShown shown = StreetShown::None;
        const auto view = ShowStreetEntryView(map.Map(), W(c.street), kImage, selection, &shown);
        EXPECT_EQ(view.has_value(), c.shown != StreetShown::None);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(selection.size(), c.selected);
        // The count of 1 would fit the building "Садовая 1" just as well, so the layer is what
        // shows that the road was selected.
        if (c.shown == StreetShown::Road) {
            EXPECT_EQ(selection[0]->Layer, &map.Layer(0));
        }
    }
}

// The way back from entries to names. For a house the kind is dropped, except that "Площадь" puts
// "пл." in front, and the padding blanks go: "Речная Площадь" with "   3  " gives "пл.Речная 3".
// For a street the last word moves to the front. An entry without a blank gives an empty name
// either way.
TEST(Rebuild, WorkedExamples) {
    const struct {
        const char* street;
        const char* house;  // nullptr: find street
        const char* name;
    } cases[] = {
        {"Садовая Улица", "  12  ", "Садовая 12"},
        {"Садовая Улица", "  12/1", "Садовая 12/1"},
        {"Речная Площадь", "   3  ", "пл.Речная 3"},
        {"Новая Речная Площадь", "   3  ", "пл.Новая Речная 3"},
        {"Старая Плотина Улица", "   5  ", "Старая Плотина 5"},
        {"Садовая Переулок", "  12  ", "Садовая 12"},
        {"Новая Лесная Улица", "   7  ", "Новая Лесная 7"},
        {"Садовая Улица", nullptr, "Улица Садовая"},
        {"Новая Лесная Улица", nullptr, "Улица Новая Лесная"},
        {"Мира Проспект", nullptr, "Проспект Мира"},
        {" Переулок", nullptr, "Переулок "},
        {"Безпробела", nullptr, ""},
        {"Безпробела", "  1  ", ""},
    };
    for (const auto& c : cases) {
        const std::string got =
            c.house ? BuildingName(W(c.street), W(c.house), NameEncoding::Windows1251)
                    : RoadName(W(c.street));
        EXPECT_EQ(cp1251::ToUtf8(got), c.name) << c.street;
    }
}

// The selection is kept between the finds of one test: a find that succeeds replaces it, one that
// fails leaves it unchanged.
class FindView : public testing::Test {
  protected:
    std::optional<View> Building(const std::string& name) {
        return ShowBuildingView(map.Map(), name, kImage, selection);
    }
    std::optional<View> Street(const std::string& name) {
        return ShowStreetView(map.Map(), name, kImage, selection);
    }
    fixture::MapBuilder map;
    FigureRefs selection;
};

TEST_F(FindView, WorkedExamples) {
    map.Polygon(2, 0, {{1000, 2000}, {1040, 2040}}, W("Садовая 12"));
    map.Polygon(2, 0, {{5, 5}}, W("Садовая 12"));  // the same name, later: selected, not viewed
    map.Polyline(0, 0, {{1000, 2000}, {1500, 2300}}, 5, "a");
    map.Polyline(0, 0, {{1000, 2000}, {1100, 2600}}, 5, "b");
    map.Polyline(0, 0, {{1000, 2000}, {1005, 2005}}, 5, "c");
    map.Polyline(0, 0, {{1005, 2000}, {1010, 2001}}, 5, "c");
    // A building is shown at scale 0.7 whatever room it would have. The first polygon's centre
    // (1020, 2020) scales to (714, 1414), and taking off half the image, (500, 350), gives the
    // offsets 214 and 1064.
    const auto building = Building(W("Садовая 12"));
    ASSERT_TRUE(building);
    EXPECT_EQ(*building, (View{0.7, 214, 1064}));
    EXPECT_EQ(selection.size(), 2u);
    const struct {
        const char* name;
        double scale;
        int x, y;
    } streets[] = {{"a", 1.88, 1850, 3692}, {"b", 640.0 / 600, 620, 2103}, {"c", 3.6, 3118, 6859}};
    // The scale is the smallest of 940 / width, 640 / height and 3.6. For "a", 500 x 300, the
    // width decides: 940 / 500 = 1.88, and the centre (1250, 2150) gives 2350 - 500 = 1850 and
    // 4042 - 350 = 3692. For "b" the height decides. The two parts of "c" are measured together as
    // 10 x 5 and reach the limit of 3.6.
    for (const auto& s : streets) {
        const auto view = Street(s.name);
        ASSERT_TRUE(view) << s.name;
        EXPECT_DOUBLE_EQ(view->Scale, s.scale) << s.name;
        EXPECT_EQ(view->GlobalOffX, s.x) << s.name;
        EXPECT_EQ(view->GlobalOffY, s.y) << s.name;
    }
    EXPECT_EQ(selection.size(), 2u);  // both segments of "c"
}

TEST_F(FindView, NothingToFindChangesNothing) {
    map.Text(2, 10, 10, 5, 0, W("Садовая 1"));
    map.Polygon(0, 0, {}, "d");  // no points: no bounds
    // Selects one figure beforehand, so that the final count shows that none of the failed finds
    // cleared or replaced it.
    SelectByName(selection, map.Layer(2), 0);
    EXPECT_FALSE(Building(W("Садовая 1")));  // only a text bears it
    EXPECT_FALSE(Building(W("Нет 1")));
    EXPECT_FALSE(Street("d"));
    EXPECT_EQ(selection.size(), 1u);
}

// A side of length zero sets no limit, so the other side alone decides the scale. With both sides
// zero, as for "dot", the limit of 3.6 applies, and the offset is 1000 * 3.6 - 500 = 3100.
TEST_F(FindView, StraightStreetsFitByTheirOtherSide) {
    map.Polyline(0, 0, {{1000, 2000}, {1500, 2000}}, 5, "flat");
    map.Polyline(0, 0, {{1000, 2000}, {1000, 2400}}, 5, "tall");
    map.Polyline(0, 0, {{1000, 2000}, {1000, 2000}}, 5, "dot");
    EXPECT_DOUBLE_EQ(Street("flat").value().Scale, 940.0 / 500);
    EXPECT_DOUBLE_EQ(Street("tall").value().Scale, 640.0 / 400);
    const View dot = Street("dot").value();
    EXPECT_DOUBLE_EQ(dot.Scale, 3.6);
    EXPECT_EQ(dot.GlobalOffX, 3100);  // centred on the point
}

// Sorting by the Windows-1251 bytes would fail here: capitals come before all small letters there,
// and Ё and ё lie outside the alphabet's run.
TEST(SortedForDisplay, RussianOrderIgnoringCase) {
    const auto sorted =
        U(SortedForDisplay(W({"Яблоневая Улица", "ёлочная Улица", "Елецкая Улица", "Жуковая Улица",
                              "абрикосовая Улица", "Берёзовая Улица", "Ежовая Улица"}),
                           NameEncoding::Windows1251));
    // Ё sorts as Е: "ёлочная" between "Елецкая" and "Жуковая".
    EXPECT_EQ(sorted, (std::vector<std::string>{"абрикосовая Улица", "Берёзовая Улица",
                                                "Ежовая Улица", "Елецкая Улица", "ёлочная Улица",
                                                "Жуковая Улица", "Яблоневая Улица"}));
}

}  // namespace

namespace {

// Both directions over the sample city.
TEST(DirectoryRoundTrip, SampleCity) {
    std::string why;
    const std::filesystem::path folder = fixture::SampleCityFolder(why);
    // Without the sample city the test is skipped with the reason given, not failed.
    if (folder.empty()) GTEST_SKIP() << why;
    const MapLoad load = LoadMap(folder, nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    const fixture::DirectoryRoundTrip r = fixture::RunDirectoryRoundTrip(load.Map);
    std::printf(
        "round trip: %d/%d street entries found, %d/%d houses found, %d/%d addresses listed\n",
        r.streetsFound, r.streets, r.pairsFound, r.pairs, r.addressesListed, r.addresses);
    EXPECT_TRUE(r.AllFound()) << (r.misses.empty() ? "" : r.misses.front());
    // A lower bound on the count, so that a city loaded with few or no addresses cannot pass for a
    // full round trip.
    EXPECT_GT(r.addresses, 4000);
}

}  // namespace
