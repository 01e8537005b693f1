/*
 * Checks how a typed address is split into street words, street kinds and a house. One text can be
 * split in several ways, so ReadingsOf returns a list; the tests fold the text, write each reading
 * as one string and look for the intended one without fixing its place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "search/FoldedText.h"
#include "search/QueryReadings.h"

using namespace tarvelin;

namespace {

using search::QueryReading;

// A reading as "words | kinds typed | house", UTF-8, for comparing.
std::string Shown(const QueryReading& r) {
    std::string s;
    for (const auto& w : r.streetWords) {
        if (!s.empty()) s.append(" ");
        s.append(w);
    }
    s.append(" | ").append(std::to_string(r.kinds.size())).append(" | ");
    s.append(r.house);
    return s;
}

std::vector<std::string> Readings(const char* typed) {
    std::vector<std::string> out;
    for (const auto& r : search::ReadingsOf(search::FoldText(QString::fromUtf8(typed))))
        out.push_back(Shown(r));
    return out;
}

TEST(QueryReadings, TheIntendedReadingIsAmongThem) {
    // A number may belong to the name or be the house: in "8 Марта 10" the 8 stays with the street
    // and 10 is the house, while in "12 садовая" the leading number is the house.
    const struct {
        const char* typed;
        const char* intended;
    } cases[] = {
        {"садовая 12", "садовая | 0 | 12"},
        {"Садовая, 12", "садовая | 0 | 12"},
        {"ул. Садовая 12", "садовая | 1 | 12"},
        {"Садовая ул 12/1", "садовая | 1 | 12/1"},
        {"пр-т Мира 5", "мира | 1 | 5"},
        {"просп Мира", "мира | 1 | "},
        {"садовая 12 а", "садовая | 0 | 12а"},
        {"12 садовая", "садовая | 0 | 12"},
        {"12 а садовая ул", "садовая | 1 | 12а"},
        {"Садовая д. 12", "садовая | 0 | 12"},
        {"1-я Тверская-Ямская 5 стр 2", "1 я тверская ямская | 0 | 5стр2"},
        {"8 Марта 10", "8 марта | 0 | 10"},
        {"17-й Марьиной Рощи вл.4", "17 й марьиной рощи | 0 | 4"},
        {"ул. Ильинская вл1к2", "ильинская | 1 | 1к2"},
        {"8 Марта", "8 марта | 0 | "},
        {"набережная ул 3", "набережная | 1 | 3"},  // a kind word as a name
        {"пр", "пр | 0 | "},                        // a kind word alone is a name begun
    };
    for (const auto& c : cases) {
        const auto readings = Readings(c.typed);
        EXPECT_NE(std::find(readings.begin(), readings.end(), c.intended), readings.end())
            << c.typed << " lacks " << c.intended;
        // With no street words Shown starts with the blank of " | ", so this rejects a reading
        // made of a kind or house alone.
        for (const auto& r : readings) EXPECT_NE(r.substr(0, 1), " ") << c.typed << ": " << r;
    }
}

// The result must be no readings at all, not one empty reading.
TEST(QueryReadings, TextWithoutAWordHasNone) {
    for (const char* typed : {"", "   ", ", . -"}) EXPECT_TRUE(Readings(typed).empty()) << typed;
}

}  // namespace
