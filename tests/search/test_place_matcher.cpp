#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "search/AddressMatcher.h"
#include "search/Directory.h"
#include "search/MapSearch.h"
#include "search/PlaceMatcher.h"
#include "tests/support/MapFixture.h"

namespace {

using search::PlaceMatch;
using search::PlaceMatcher;

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

class PlaceMatcherOnFixture : public testing::Test {
  protected:
    PlaceMatcherOnFixture() {
        // The middle of the view lies at (0, 0): places further out come later.
        Add("pharmacy", 300, "Ригла");
        Add("pharmacy", 100, "Аптека №1");
        Add("pharmacy", 200, "Apotheke am Markt");
        Add("cafe", 50, "Кафе «Фрау Марта»");
        Add("cafe", 60, "Ромашка");
        Add("shop", 10, "Ромашка");
        Add("school", 400, "Школа № 56");
        Add("school", 500, "Гимназия № 5");
        Add("school", 600, "Школа № 5");
        Add("school", 20, "Школа № 15");
        Add("station", 700, "Hauptbahnhof");
        Add("station", 30, "Nordbahnhof");
        Add("bus_stop", 40, "Hauptbahnhof Sud");
        Add("spaceport", 800, "Байконур");  // a kind the program does not know
        matcher.emplace(map.Map().Places());
    }
    void Add(const char* kind, float x, const char* name) {
        names.push_back(name);
        map.Place(kind, x, 0, W(name));
    }
    // The names found, best first.
    std::vector<std::string> Find(const char* typed) const {
        std::vector<std::string> out;
        for (const PlaceMatch& m : matcher->Find(QString::fromUtf8(typed), 0, 0))
            out.push_back(names[m.place]);
        return out;
    }
    using Names = std::vector<std::string>;

    fixture::MapBuilder map;
    std::vector<std::string> names;
    std::optional<PlaceMatcher> matcher;
};

TEST_F(PlaceMatcherOnFixture, AKindInAnyLanguageFindsEveryPlaceOfItNearestFirst) {
    const Names pharmacies{"Аптека №1", "Apotheke am Markt", "Ригла"};
    for (const char* typed : {"аптека", "АПТЕКА", "Apotheke", "pharmacy", "Pharmacy", "chemist's"})
        EXPECT_EQ(Find(typed), pharmacies) << typed;
    // Begun or mistyped, still every pharmacy, nearest first.
    EXPECT_EQ(Find("апте"), pharmacies);
    EXPECT_EQ(Find("апткеа"), pharmacies);
    EXPECT_EQ(Find("railway station"), (Names{"Nordbahnhof", "Hauptbahnhof"}));
    EXPECT_EQ(Find("bus stop"), (Names{"Hauptbahnhof Sud"}));
}

TEST_F(PlaceMatcherOnFixture, ANameFindsItsPlaceWholeNamesFirst) {
    const struct {
        const char* typed;
        Names first;
    } cases[] = {
        {"Фрау Марта", {"Кафе «Фрау Марта»"}},
        {"фрау матра", {"Кафе «Фрау Марта»"}},  // a typo
        {"Hauptbahnhof", {"Hauptbahnhof", "Hauptbahnhof Sud"}},
        {"hauptbahnhof sud", {"Hauptbahnhof Sud"}},
        {"Байконур", {"Байконур"}},  // of a kind the program does not know
        {"Ромашка", {"Ромашка", "Ромашка"}},
    };
    for (const auto& c : cases) {
        const Names found = Find(c.typed);
        ASSERT_GE(found.size(), c.first.size()) << c.typed;
        EXPECT_EQ(Names(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(c.first.size())),
                  c.first)
            << c.typed;
    }
    EXPECT_TRUE(Find("космодром").empty());
    EXPECT_TRUE(Find("  ").empty());
}

TEST_F(PlaceMatcherOnFixture, AKindWithANameOrNumber) {
    // The school named so, then one of the number under another name, then
    // numbers that begin with it; never another number.
    EXPECT_EQ(Find("школа 5"), (Names{"Школа № 5", "Гимназия № 5", "Школа № 56"}));
    EXPECT_EQ(Find("school 5"), (Names{"Гимназия № 5", "Школа № 5", "Школа № 56"}));
    // The café, not the shop of that name.
    EXPECT_EQ(Find("кафе Ромашка"), (Names{"Ромашка"}));
    EXPECT_EQ(Find("аптека 1"), (Names{"Аптека №1"}));
}

// Addresses typed in full, places typed in full, then each typed by a word's
// beginning, then with a typo; each list in its own order.
TEST(MergeMatches, PlacesRankBelowAWholeAddressAndAboveATypo) {
    using search::AddressMatch;
    using search::WordFit;
    const WordFit whole{0, 0, 0}, begun{0, 1, 0}, typo{1, 0, 0};
    const std::vector<AddressMatch> addresses{{0, search::kNoHouse, "A0", "", whole},
                                              {1, search::kNoHouse, "A1", "", begun},
                                              {2, search::kNoHouse, "A2", "", typo},
                                              {3, search::kNoHouse, "A3", "", whole}};
    const std::vector<PlaceMatch> places{{10, whole}, {11, begun}, {12, typo}};
    std::vector<std::string> order;
    for (const search::SearchMatch& m : search::MergeMatches(addresses, places, 10)) {
        std::string shown = m.IsPlace() ? "P" : m.address->street;
        if (m.IsPlace()) shown += std::to_string(m.place);
        order.push_back(shown);
    }
    // A3 keeps its place after A2: the addresses' own order is never changed.
    EXPECT_EQ(order, (std::vector<std::string>{"A0", "P10", "A1", "P11", "A2", "A3", "P12"}));
    EXPECT_EQ(search::MergeMatches(addresses, places, 3).size(), 3u);
    EXPECT_TRUE(search::MergeMatches({}, {}, 10).empty());
}

TEST(FindInMap, AKindAboveAStreetThatBeginsWithItAndBelowAStreetTypedInFull) {
    fixture::MapBuilder map;
    map.Style(0, 0xFFFFFF, 0xFFFFFF);
    map.Polyline(0, 0, {{0, 0}, {100, 0}}, 5, W("Улица Аптекарская"));
    map.Polyline(0, 0, {{0, 10}, {100, 10}}, 5, W("Улица Кафе"));
    map.Place("pharmacy", 50, 50, W("Ригла"));
    map.Place("cafe", 60, 60, W("Лето"));
    const MapLists lists = BuildMapLists(map.Map());
    const auto shown = [&](const char* typed) {
        std::vector<std::string> out;
        for (const search::SearchMatch& m :
             search::FindInMap(lists, QString::fromUtf8(typed), 0, 0))
            out.push_back(cp1251::ToUtf8(m.IsPlace()
                                             ? std::string(map.Map().Places().Layer.NameOf(m.place))
                                             : m.address->street));
        return out;
    };
    EXPECT_EQ(shown("аптека"), (std::vector<std::string>{"Ригла", "Аптекарская Улица"}));
    EXPECT_EQ(shown("кафе"), (std::vector<std::string>{"Кафе Улица", "Лето"}));
}

}  // namespace
