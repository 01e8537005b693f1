#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "platform/NameText.h"
#include "search/AddressMatcher.h"
#include "search/Directory.h"
#include "search/FoldedText.h"
#include "search/MapSearch.h"
#include "search/PlaceMatcher.h"
#include "search/ShownText.h"
#include "tests/search/TestCities.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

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

// Addresses typed whole, places typed whole, then each typed in part (by a
// word's beginning or with words left out), then with a typo; each list in
// its own order.
TEST(MergeMatches, PlacesRankBelowAWholeAddressAndAboveATypo) {
    using search::AddressMatch;
    using search::WordFit;
    const WordFit whole{0, 0, 0, 0}, begun{0, 0, 1, 0}, part{0, 0, 0, 1}, typo{0, 1, 0, 0},
        across{1, 0, 0, 0};
    // A3 is read in another script, and ranks as a whole address all the same.
    const std::vector<AddressMatch> addresses{{0, search::kNoHouse, "A0", "", whole},
                                              {1, search::kNoHouse, "A1", "", begun},
                                              {2, search::kNoHouse, "A2", "", typo},
                                              {3, search::kNoHouse, "A3", "", across}};
    const std::vector<PlaceMatch> places{{10, whole}, {11, part}, {12, typo}};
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
    // A street of which a word alone is typed comes after a place typed whole.
    map.Polyline(0, 0, {{0, 20}, {100, 20}}, 5, W("Улица Zur Schule"));
    map.Place("school", 70, 70, W("Gymnasium"));
    const MapLists more = BuildMapLists(map.Map());
    std::vector<std::string> school;
    for (const search::SearchMatch& m : search::FindInMap(more, QString::fromUtf8("Schule"), 0, 0))
        school.push_back(cp1251::ToUtf8(m.IsPlace()
                                            ? std::string(map.Map().Places().Layer.NameOf(m.place))
                                            : m.address->street));
    EXPECT_EQ(school, (std::vector<std::string>{"Gymnasium", "Zur Schule Улица"}));
}

}  // namespace

namespace {

// The kinds a resident looks for by name or kind: pharmacies, stations,
// schools, museums, and beside them hospitals and universities.
const char* const kSoughtKinds[] = {"pharmacy", "station",  "subway_station", "school",
                                    "museum",   "hospital", "university"};

// The text with one slip in its longest run of letters, if it has six or
// more: two neighbouring letters swapped for even n, one left out for odd.
QString WithSlip(QString text, size_t n) {
    qsizetype bestStart = 0, bestLength = 0;
    for (qsizetype i = 0, start = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i].isLetter()) continue;
        if (i - start > bestLength) bestStart = start, bestLength = i - start;
        start = i + 1;
    }
    if (bestLength < 6) return text;
    const qsizetype at =
        bestStart + 1 + static_cast<qsizetype>(n % static_cast<size_t>(bestLength - 3));
    if (n % 2)
        text.remove(at, 1);
    else
        std::swap(text[at], text[at + 1]);
    return text;
}

// The name as people type it: in small letters, without quotes.
QString Plain(const QString& name) {
    QString out = name.toLower();
    for (const char* quote : {"«", "»", "\"", "„", "“"}) out.remove(QString::fromUtf8(quote));
    return out.simplified();
}

// Every shared extract, imported as tarvelin-import does it: the places a
// resident looks for, typed by their name, by their kind and name, and by
// their kind alone near them, in Russian, English and German, are found
// first; and every address the matcher finds first stays first beside them.
TEST(PlacesOnExtracts, TypedPlacesAreFoundFirst) {
    std::string why;
    const auto extracts = fixture::SharedExtracts(why);
    if (extracts.empty()) GTEST_SKIP() << why;
    size_t allAsked = 0, allFirst = 0;
    for (const auto& input : extracts) {
        SCOPED_TRACE(input.filename().string());
        fixture::TempDir dir;
        const MapLoad load = fixture::ImportedCity(input, dir);
        ASSERT_FALSE(load.Report.LoadError);
        const MapLists lists = BuildMapLists(load.Map);
        const PlaceLayer& places = load.Map.Places();
        const NameEncoding encoding = load.Map.Encoding();
        const ShownText shown(load.Map.Naming());
        const double middleX = load.Map.MapMaxX / 2.0, middleY = load.Map.MapMaxY / 2.0;
        size_t asked = 0, first = 0, n = 0;
        std::vector<std::string> misses;
        for (size_t p = 0; p < places.size(); ++p) {
            const int kind = places.KindOf(p);
            if (std::none_of(std::begin(kSoughtKinds), std::end(kSoughtKinds),
                             [&](const char* k) { return PlaceKindOf(k) == kind; }))
                continue;
            const QString name = NameToText(places.Layer.NameOf(p), encoding);
            const auto language = static_cast<PlaceLanguage>(n % 3);
            const QString word = QString::fromUtf8(PlaceKindWord(kind, language).data());
            const TMyPoint at = places.At(p);
            // The same place, or one of its kind whose name folds alike: typed, they are one.
            const std::string folded = search::FoldEntry(places.Layer.NameOf(p), encoding);
            const auto same = [&](size_t q) {
                return places.KindOf(q) == kind &&
                       search::FoldedWords(search::FoldEntry(places.Layer.NameOf(q), encoding)) ==
                           search::FoldedWords(folded);
            };
            const auto ask = [&](const QString& typed, double x, double y, auto isIt) {
                const auto found = search::FindInMap(lists, typed, x, y);
                ++asked;
                if (!found.empty() && found.front().IsPlace() && isIt(found.front().place))
                    ++first;
                else if (misses.size() < 6)
                    misses.push_back(
                        typed.toStdString() + " -> " +
                        (found.empty() ? std::string("nothing")
                         : found.front().IsPlace()
                             ? NameToUtf8(places.Layer.NameOf(found.front().place), encoding)
                             : NameToUtf8(found.front().address->street, encoding)));
            };
            ask(name, middleX, middleY, same);
            ask(n % 2 ? word + " " + Plain(name) : Plain(name) + " " + word.toLower(), middleX,
                middleY, same);
            ask(WithSlip(Plain(name), n), middleX, middleY, same);
            // The kind alone, looked for from beside the place: it, or one as near.
            ask(word, at.X + 1, at.Y + 1, [&](size_t q) {
                const TMyPoint o = places.At(q);
                return places.KindOf(q) == kind &&
                       std::hypot(o.X - at.X - 1, o.Y - at.Y - 1) <= std::hypot(1.0, 1.0) + 1e-3;
            });
            ++n;
        }
        // The addresses the matcher finds first, typed as the lists show them.
        size_t addresses = 0, kept = 0;
        for (size_t s = 0; s < lists.directories.streets.size(); ++s) {
            const std::string& street = lists.directories.streets[s];
            const QString typed = shown.Street(street);
            const auto alone = lists.matcher->Find(typed, 1);
            if (alone.empty()) continue;
            ++addresses;
            const auto merged = search::FindInMap(lists, typed, middleX, middleY, 1);
            kept += !merged.empty() && !merged.front().IsPlace() &&
                    merged.front().address->streetIndex == alone.front().streetIndex &&
                    merged.front().address->houseIndex == alone.front().houseIndex;
        }
        const double share =
            asked ? 100.0 * static_cast<double>(first) / static_cast<double>(asked) : 100;
        std::printf(
            "%s: %zu places, %zu typed, %zu found first (%.1f%%); %zu of %zu addresses still "
            "first\n",
            input.filename().string().c_str(), places.size(), asked, first, share, kept, addresses);
        for (const auto& m : misses) std::printf("  e.g. %s\n", m.c_str());
        EXPECT_EQ(kept, addresses);
        allAsked += asked;
        allFirst += first;
    }
    ASSERT_GT(allAsked, 0u);
    const double share = 100.0 * static_cast<double>(allFirst) / static_cast<double>(allAsked);
    std::printf("all extracts: %zu typed, %zu found first (%.1f%%)\n", allAsked, allFirst, share);
    EXPECT_GE(share, 95.0);
}

}  // namespace
