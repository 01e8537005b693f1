#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <filesystem>

#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "search/Directories.h"
#include "search/Directory.h"
#include "tests/search/TestCities.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tests/support/StreetByStreet.h"
#include "tools/gen/CityGenerator.h"

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// Sorted as the lists show them, by the collator itself: stably, letter
// case not distinguished.
std::vector<std::string> ShownOrder(std::vector<std::string> entries) {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        return collator.compare(cp1251::ToQString(a), cp1251::ToQString(b)) < 0;
    });
    return entries;
}

// The one pass against the lists made one street at a time and sorted by
// the collator: the same streets in the same order, and under each the same
// houses in the same order.
void ExpectSameAsStreetByStreet(const TownMap& map) {
    const Directories d = BuildDirectories(map);
    const std::vector<std::string> streets = ShownOrder(StreetEntries(map));
    ASSERT_EQ(d.streets.size(), streets.size());
    ASSERT_EQ(d.houseRuns.size(), streets.size());
    size_t houses = 0;
    for (size_t s = 0; s < streets.size(); ++s) {
        const std::string street = cp1251::ToUtf8(streets[s]);
        ASSERT_EQ(cp1251::ToUtf8(d.streets[s]), street) << "street " << s;
        const std::vector<std::string> expected = ShownOrder(HouseEntries(map, streets[s]));
        const std::vector<std::string> got = d.HousesAt(s);
        ASSERT_EQ(got.size(), expected.size()) << street;
        for (size_t h = 0; h < expected.size(); ++h)
            ASSERT_EQ(cp1251::ToUtf8(got[h]), cp1251::ToUtf8(expected[h]))
                << street << ", house " << h;
        houses += expected.size();
    }
    std::printf("%zu streets, %zu houses the same\n", streets.size(), houses);
}

// Every rule of the lists at work in one small city: case twins, streets
// of several kinds, squares with and without their road, a building's
// "… Улица" giving way to its road, names the lists leave out, numbers
// that cannot be found again, figures a find cannot show, and characters
// the display order asks the collator about.
TEST(Directories, SameAsStreetByStreetOnEveryRule) {
    fixture::MapBuilder map;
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
                          "Садовая \x01"
                          "5",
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
        map.Polygon(2, 0, {{0, 0}, {5, 5}}, W(n));
    map.Polygon(2, 0, {}, W("Тихая 1"));     // no points: no find shows it
    map.Text(2, 1, 1, 5, 0, W("Глухая 2"));  // a text: likewise
    for (const char* n :
         {"Переулок Садовая", "Улица Садовая", "Проспект Мира", "Улица Мира", "Площадь Речная",
          "Переулок Кожевенный", "Переулок ", " Тропа", "Тверская", "Улица Садовая",
          "Проспект Мира", "Площадь Вокзальная", "Улица пл.Речная", "Бульвар «Зелёный»", ""})
        map.Polyline(0, 0, {{0, 0}, {9, 9}}, 1, W(n));
    map.Polyline(0, 0, {}, 1, W("Шоссе Пустое"));
    ExpectSameAsStreetByStreet(map.Map());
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
