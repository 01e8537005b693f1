#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <filesystem>

#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "platform/NameText.h"
#include "search/Directories.h"
#include "search/Directory.h"
#include "search/ShownText.h"
#include "tests/search/TestCities.h"
#include "tests/support/DirectoryRoundTrip.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tests/support/StreetByStreet.h"
#include "tools/gen/CityGenerator.h"

using namespace tarvelin;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// Sorted by the texts the lists show for them, by the collator itself:
// stably, letter case not distinguished.
template <class Shown>
std::vector<std::string> ShownOrder(std::vector<std::string> entries, Shown shown) {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        return collator.compare(shown(a), shown(b)) < 0;
    });
    return entries;
}

// The one pass against the lists made one street at a time and sorted by
// the collator: the same streets in the same order, and under each the same
// houses in the same order.
void ExpectSameAsStreetByStreet(const TownMap& map) {
    const Directories d = BuildDirectories(map);
    const ShownText text(map.Naming());
    const auto street = [&](const std::string& e) { return text.Street(e); };
    const auto house = [&](const std::string& e) { return text.House(e); };
    const std::vector<std::string> streets = ShownOrder(StreetEntries(map), street);
    ASSERT_EQ(d.streets.size(), streets.size());
    ASSERT_EQ(d.houseRuns.size(), streets.size());
    size_t houses = 0;
    for (size_t s = 0; s < streets.size(); ++s) {
        const std::string utf8 = NameToUtf8(streets[s], map.Encoding());
        ASSERT_EQ(NameToUtf8(d.streets[s], map.Encoding()), utf8) << "street " << s;
        const std::vector<std::string> expected = ShownOrder(HouseEntries(map, streets[s]), house);
        const std::vector<std::string> got = d.HousesAt(s);
        ASSERT_EQ(got.size(), expected.size()) << utf8;
        for (size_t h = 0; h < expected.size(); ++h)
            ASSERT_EQ(NameToUtf8(got[h], map.Encoding()), NameToUtf8(expected[h], map.Encoding()))
                << utf8 << ", house " << h;
        houses += expected.size();
    }
    std::printf("%zu streets, %zu houses the same\n", streets.size(), houses);
}

// Every rule of the lists at work in one small city: case twins, streets
// of several kinds, squares with and without their road, a building's
// "… Улица" giving way to its road, names the lists leave out, numbers
// that cannot be found again, figures a find cannot show, and characters
// the display order asks the collator about. Its names in the encoding of
// the naming given.
void BuildRuleCity(fixture::MapBuilder& map, const MapNaming& naming) {
    map.Map().SetNaming(naming);
    const auto name = [&](const char* utf8) { return NameFromUtf8(utf8, naming.Encoding); };
    for (const char* n : {"Садовая 12",
                          "Садовая 12/1",
                          "Садовая 5",
                          "садовая 7",
                          "Садовая 12",
                          "Садовая 10а",
                          "Садовая 10А",
                          "Новая Садовая 4",
                          "пл.Речная 3",
                          "пл.Речная 3",
                          "Речная 4",
                          "Мира 5",
                          "Лесная 1",
                          "Лесная 2",
                          "Вокзал",
                          "Садовая 14 ",
                          " Садовая 9",
                          "Садовая 8\"",
                          "Кинотеатр \"Родина\"",
                          "Ёлочная 2",
                          "Елецкая 3",
                          "ёлочная 4",
                          "Садовая \0015",  // \001, then 5
                          "Садовая 6\x02",
                          "пл. 2",
                          "пл.Новая Речная 1",
                          "Кожевенный 2",
                          "кожевенный 3",
                          "Сорок № 1",
                          "Садовая 1",
                          "Лесная 1",
                          "Садовая 3",
                          ""})
        map.Polygon(2, 0, {{0, 0}, {5, 5}}, name(n));
    map.Polygon(2, 0, {}, name("Тихая 1"));     // no points: no find shows it
    map.Text(2, 1, 1, 5, 0, name("Глухая 2"));  // a text: likewise
    for (const char* n :
         {"Переулок Садовая", "Улица Садовая", "Проспект Мира", "Улица Мира", "Площадь Речная",
          "Переулок Кожевенный", "Переулок ", " Тропа", "Тверская", "Улица Садовая",
          "Проспект Мира", "Площадь Вокзальная", "Улица пл.Речная", "Бульвар «Зелёный»", ""})
        map.Polyline(0, 0, {{0, 0}, {9, 9}}, 1, name(n));
    map.Polyline(0, 0, {}, 1, name("Шоссе Пустое"));
}

TEST(Directories, SameAsStreetByStreetOnEveryRule) {
    for (const NameEncoding encoding : {NameEncoding::Windows1251, NameEncoding::Utf8})
        for (const bool kinds : {true, false}) {
            SCOPED_TRACE(testing::Message() << "UTF-8 " << (encoding == NameEncoding::Utf8)
                                            << ", kinds shown " << kinds);
            fixture::MapBuilder map;
            BuildRuleCity(map, {encoding, kinds});
            ExpectSameAsStreetByStreet(map.Map());
        }
}

// The same names in UTF-8 give the same lists, read as text, character
// for character: the fixed words in the map's encoding, a house padded by
// its characters ("10а" to " 10а  " whatever its bytes).
TEST(Directories, AUtf8CityListsWhatItsWindows1251TwinLists) {
    fixture::MapBuilder windows1251, utf8;
    BuildRuleCity(windows1251, {NameEncoding::Windows1251, true});
    BuildRuleCity(utf8, {NameEncoding::Utf8, true});
    const Directories a = BuildDirectories(windows1251.Map()), b = BuildDirectories(utf8.Map());
    const ShownText textA(windows1251.Map().Naming()), textB(utf8.Map().Naming());
    ASSERT_EQ(a.streets.size(), b.streets.size());
    for (size_t s = 0; s < a.streets.size(); ++s) {
        EXPECT_EQ(textA.Street(a.streets[s]), textB.Street(b.streets[s])) << s;
        const auto housesA = a.HousesAt(s), housesB = b.HousesAt(s);
        ASSERT_EQ(housesA.size(), housesB.size()) << s;
        for (size_t h = 0; h < housesA.size(); ++h)
            EXPECT_EQ(textA.House(housesA[h]), textB.House(housesB[h])) << s << " " << h;
    }
    EXPECT_NE(std::find(b.houseTexts.begin(), b.houseTexts.end(), " 10а  "), b.houseTexts.end());
    // And the finds find the same: all but the numbers no find could give back.
    const fixture::DirectoryRoundTrip ra = fixture::RunDirectoryRoundTrip(windows1251.Map()),
                                      rb = fixture::RunDirectoryRoundTrip(utf8.Map());
    EXPECT_EQ(rb.misses, ra.misses);
    EXPECT_EQ(std::tuple(rb.streetsFound, rb.pairsFound, rb.addressesListed),
              std::tuple(ra.streetsFound, ra.pairsFound, ra.addressesListed));
    EXPECT_EQ(rb.streetsFound, rb.streets);
    EXPECT_EQ(rb.pairsFound, rb.pairs);
}

TEST(Directories, NoNamesNoEntries) {
    fixture::MapBuilder map;
    const Directories d = BuildDirectories(map.Map());
    EXPECT_TRUE(d.streets.empty());
    EXPECT_TRUE(d.houseRuns.empty());
    EXPECT_TRUE(d.houseTexts.empty());
}

TEST(Directories, GeneratedCity) {
    fixture::TempDir dir;
    WriteCity({1, 20000}, dir.path());
    const MapLoad load = LoadMap(dir.path(), nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    ExpectSameAsStreetByStreet(load.Map);
}

TEST(Directories, SampleCity) {
    std::string why;
    const std::filesystem::path folder = fixture::SampleCityFolder(why);
    if (folder.empty()) GTEST_SKIP() << why;
    const MapLoad load = LoadMap(folder, nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    ExpectSameAsStreetByStreet(load.Map);
}

// Real names, with the signs and letters real streets bear ("№", "«»", "ё").
TEST(Directories, ImportedExtracts) {
    std::string why;
    const auto extracts = fixture::SharedExtracts(why);
    if (extracts.empty()) GTEST_SKIP() << why;
    for (const auto& input : extracts) {
        SCOPED_TRACE(input.filename().string());
        fixture::TempDir dir;
        const MapLoad load = fixture::ImportedCity(input, dir);
        ASSERT_FALSE(load.Report.LoadError);
        ExpectSameAsStreetByStreet(load.Map);
    }
}

TEST(Directories, HousesOfAStreetAndOfTextThatIsNone) {
    fixture::MapBuilder map;
    for (const char* n : {"Садовая 12", "Садовая 5", "Лесная 1"}) map.Polygon(2, 0, {{0, 0}}, W(n));
    const Directories d = BuildDirectories(map.Map());
    EXPECT_EQ(d.HousesOf(W("Садовая Улица")), (std::vector<std::string>{"   5  ", "  12  "}));
    EXPECT_EQ(d.HousesOf(W("Лесная Улица")), std::vector<std::string>{"   1  "});
    EXPECT_TRUE(d.HousesOf(W("Садовая")).empty());
    EXPECT_TRUE(d.HousesOf(W("Нет Улица")).empty());
}

// What the matcher is given of each street: the lists' street and houses.
TEST(Directories, StreetAtGivesTheListsStreetAndHouses) {
    fixture::MapBuilder map;
    for (const char* n : {"Садовая 12", "Лесная 1", "Лесная 2", "Вокзал"})
        map.Polygon(2, 0, {{0, 0}}, W(n));
    const Directories d = BuildDirectories(map.Map());
    ASSERT_FALSE(d.streets.empty());
    for (size_t s = 0; s < d.streets.size(); ++s) {
        const search::StreetWithHouses street = d.StreetAt(s);
        EXPECT_EQ(street.street, d.streets[s]);
        EXPECT_EQ(street.houses, d.HousesAt(s));
        EXPECT_EQ(street.listKey, d.ListKeyAt(s));
    }
}

}  // namespace

TEST(Directories, TheMatcherGivesStreetsOfOneRunTheirHousesAndAnEmptyRunNone) {
    fixture::MapBuilder map;
    // "Вокзал" lists no house: its empty run begins where Садовая's does.
    for (const char* n : {"Вокзал", "Садовая 12"}) map.Polygon(2, 0, {{0, 0}}, W(n));
    for (const char* n : {"Переулок Садовая", "Улица Садовая"})
        map.Polyline(0, 0, {{0, 0}}, 1, W(n));
    const Directories d = BuildDirectories(map.Map());
    ASSERT_EQ(d.streets, (std::vector<std::string>{W("Вокзал Улица"), W("Садовая Переулок"),
                                                   W("Садовая Улица")}));
    const auto matcher = MakeAddressMatcher(d);
    for (const char* typed : {"садовая пер 12", "садовая ул 12"}) {
        const auto found = matcher->Find(QString::fromUtf8(typed), 1);
        ASSERT_EQ(found.size(), 1u) << typed;
        EXPECT_EQ(found[0].house, W("  12  ")) << typed;
    }
    EXPECT_TRUE(matcher->Find(QString::fromUtf8("вокзал 12")).empty());
}
