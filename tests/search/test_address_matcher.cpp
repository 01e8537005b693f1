#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "model/MapLoader.h"
#include "model/TownVars.h"
#include "platform/Cp1251.h"
#include "render/Directory.h"
#include "search/AddressMatcher.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tools/import/OsmImport.h"

namespace {

using search::AddressMatch;
using search::AddressMatcher;
using search::kNoHouse;
using search::StreetWithHouses;

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

// The two lists as the main window shows them.
std::vector<StreetWithHouses> ListedStreets(const TLayer* homes, const TLayer* roads) {
    std::vector<StreetWithHouses> out;
    for (auto& street : SortedForDisplay(StreetEntries(homes, roads))) {
        auto houses = SortedForDisplay(HouseEntries(street, homes));
        out.push_back({std::move(street), std::move(houses)});
    }
    return out;
}

// What every answer must be, whatever was typed: entries exactly as listed,
// each pair once, no more than asked for.
void ExpectWellFormed(const std::vector<StreetWithHouses>& lists,
                      const std::vector<AddressMatch>& found, size_t limit, const char* typed) {
    EXPECT_LE(found.size(), limit) << typed;
    std::set<std::pair<size_t, size_t>> seen;
    for (const AddressMatch& m : found) {
        ASSERT_LT(m.streetIndex, lists.size()) << typed;
        EXPECT_EQ(m.street, lists[m.streetIndex].street) << typed;
        if (m.houseIndex == kNoHouse) {
            EXPECT_TRUE(m.house.empty()) << typed;
        } else {
            ASSERT_LT(m.houseIndex, lists[m.streetIndex].houses.size()) << typed;
            EXPECT_EQ(m.house, lists[m.streetIndex].houses[m.houseIndex]) << typed;
        }
        EXPECT_TRUE(seen.insert({m.streetIndex, m.houseIndex}).second) << typed << " twice";
    }
}

// A few streets of every kind, built in code: case twins, a street under two
// kinds, a name with a number, a kind word as a name, near-spelled names.
std::vector<StreetWithHouses> FixtureLists(fixture::MapBuilder& map) {
    for (const char* n :
         {"Садовая 12", "Садовая 12/1", "Садовая 12а", "Садовая 120", "Садовая 5", "садовая 7",
          "Ёлочная 2", "Мира 5", "пл.Ленина 1", "Новая Лесная 7", "Тесная 1", "Лесная 1",
          "Весна 1", "Тихий 3", "8 Марта 10", "Набережная 4", "Цветной 2", "Варшавское 9",
          "Пречистенская 6", "Хохловский 8", "Глухой 1"})
        map.Polygon(2, 0, {{0, 0}}, W(n));
    for (const char* n :
         {"Проспект Мира", "Улица Ленина", "Переулок Тихий", "Бульвар Цветной", "Шоссе Варшавское",
          "Набережная Пречистенская", "Проезд Хохловский", "Тупик Глухой"})
        map.Polyline(0, 0, {{0, 0}}, 1, W(n));
    return ListedStreets(&map.Layer(2), &map.Layer(0));
}

class AddressMatcherOnFixture : public testing::Test {
  protected:
    std::vector<AddressMatch> Find(const char* typed, size_t limit = 10) const {
        const auto found = matcher.Find(QString::fromUtf8(typed), limit);
        ExpectWellFormed(lists, found, limit, typed);
        return found;
    }

    fixture::MapBuilder map;
    const std::vector<StreetWithHouses> lists = FixtureLists(map);
    const AddressMatcher matcher{lists};
};

TEST_F(AddressMatcherOnFixture, FirstMatchOfEachWayOfTyping) {
    const struct {
        const char* name;
        const char* typed;
        const char* street;  // nullptr: nothing found
        const char* house;   // "" for the street alone
    } cases[] = {
        {"name and number", "садовая 12", "Садовая Улица", "  12  "},
        {"a comma", "Садовая, 12", "Садовая Улица", "  12  "},
        {"kind before, with a stop", "ул. Садовая 12", "Садовая Улица", "  12  "},
        {"kind after, number with a slash", "Садовая ул 12/1", "Садовая Улица", "  12/1"},
        {"letter after the number", "садовая 12а", "Садовая Улица", " 12а  "},
        {"letter after the number and a blank", "садовая 12 а", "Садовая Улица", " 12а  "},
        {"number first", "12 садовая", "Садовая Улица", "  12  "},
        {"house word before the number", "ул. Садовая, д. 12", "Садовая Улица", "  12  "},
        {"a number typed in full before one that begins with it", "садовая 12", "Садовая Улица",
         "  12  "},
        {"a number begun", "садовая 12/", "Садовая Улица", "  12/1"},
        {"a name begun", "сад 12", "Садовая Улица", "  12  "},
        {"пр-т picks the prospect", "пр-т Мира 5", "Мира Проспект", "   5  "},
        {"ул after the name picks the street", "мира ул 5", "Мира Улица", "   5  "},
        {"no kind: the first in the lists' order", "мира 5", "Мира Проспект", "   5  "},
        {"просп, the street alone", "просп Мира", "Мира Проспект", ""},
        {"пл picks the square", "пл Ленина 1", "Ленина Площадь", "   1  "},
        {"ул picks the street of the square's name", "ул Ленина 1", "Ленина Улица", "   1  "},
        {"пер picks the lane's road", "пер Тихий 3", "Тихий Переулок", "   3  "},
        {"ул picks the lane's buildings' entry", "ул Тихий 3", "Тихий Улица", "   3  "},
        {"another kind ranks lower, never out", "пер Садовая 12", "Садовая Улица", "  12  "},
        {"б-р", "б-р Цветной 2", "Цветной Бульвар", "   2  "},
        {"ш", "Варшавское ш 9", "Варшавское Шоссе", "   9  "},
        {"наб", "наб Пречистенская 6", "Пречистенская Набережная", "   6  "},
        {"пр-д", "Хохловский пр-д 8", "Хохловский Проезд", "   8  "},
        {"туп", "туп. Глухой 1", "Глухой Тупик", "   1  "},
        {"пр: a drive when no prospect has the name", "пр Хохловский 8", "Хохловский Проезд",
         "   8  "},
        {"ё typed", "ёлочная 2", "Ёлочная Улица", "   2  "},
        {"е typed for ё", "елочная 2", "Ёлочная Улица", "   2  "},
        {"capitals", "ЁЛОЧНАЯ 2", "Ёлочная Улица", "   2  "},
        {"a letter missing", "садвая 12", "Садовая Улица", "  12  "},
        {"two letters swapped", "саодвая 12", "Садовая Улица", "  12  "},
        {"a letter wrong", "саловая 12", "Садовая Улица", "  12  "},
        {"a letter extra", "садоваяя 12", "Садовая Улица", "  12  "},
        {"no typo in a word of four letters", "мирв 5", nullptr, ""},
        {"an exact word before a typo earlier in the list", "тесная 1", "Тесная Улица", "   1  "},
        {"a beginning before a typo earlier in the list", "лесна 1", "Лесная Улица", "   1  "},
        {"case twins: the first in the list", "садовая", "Садовая Улица", ""},
        {"case twins: the one holding the house", "садовая 7", "садовая Улица", "   7  "},
        {"a name with a number, and a house", "8 марта 10", "8 Марта Улица", "  10  "},
        {"a name with a number, alone", "8 марта", "8 Марта Улица", ""},
        {"a name of two words", "новая лесная 7", "Новая Лесная Улица", "   7  "},
        {"the words in another order", "лесная новая 7", "Новая Лесная Улица", "   7  "},
        {"a kind word as the name", "набережная 4", "Набережная Улица", "   4  "},
        {"a kind word as the name, with a kind", "ул набережная 4", "Набережная Улица", "   4  "},
        {"no such street", "несуществующая 5", nullptr, ""},
        {"no such house", "садовая 999", nullptr, ""},
        {"no word", " ,. ", nullptr, ""},
    };
    for (const auto& c : cases) {
        const auto found = Find(c.typed);
        if (!c.street) {
            EXPECT_TRUE(found.empty()) << c.name << ": " << U(found.front().street);
            continue;
        }
        ASSERT_FALSE(found.empty()) << c.name;
        EXPECT_EQ(U(found.front().street), c.street) << c.name;
        EXPECT_EQ(U(found.front().house), c.house) << c.name;
    }
}

TEST_F(AddressMatcherOnFixture, AStreetAloneComesFirstThenItsHouses) {
    const auto found = Find("ёлочная");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].houseIndex, kNoHouse);
    EXPECT_EQ(U(found[1].street), "Ёлочная Улица");
    EXPECT_EQ(U(found[1].house), "   2  ");
}

TEST_F(AddressMatcherOnFixture, ANumberTypedInFullComesBeforeThoseBegunByIt) {
    const auto found = Find("садовая 12");
    ASSERT_EQ(found.size(), 4u);  // 12, then 12/1, 12а and 120 in the list's order
    EXPECT_EQ(U(found[0].house), "  12  ");
    for (size_t i = 2; i < found.size(); ++i) EXPECT_LT(found[i - 1].houseIndex, found[i].houseIndex);
}

TEST_F(AddressMatcherOnFixture, TheLimitHolds) {
    EXPECT_EQ(Find("с", 3).size(), 3u);
    EXPECT_TRUE(Find("садовая", 0).empty());
}

}  // namespace
