/*
 * Checks the table of place kinds, its words in three languages and the choice of a language from
 * a tag. A kind is passed around as its index in the table, so each id must be unique and lead
 * back to its own row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/PlaceKinds.h"

using namespace tarvelin;

namespace {

TEST(PlaceKinds, EveryKindHasAnIdOfItsOwnAndThreeWords) {
    const auto kinds = PlaceKinds();
    EXPECT_GE(kinds.size(), 40u);
    EXPECT_LE(kinds.size(), 60u);
    std::set<std::string> ids;
    for (size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_TRUE(ids.insert(kinds[k].id).second) << kinds[k].id << " twice";
        EXPECT_EQ(PlaceKindOf(kinds[k].id), static_cast<int>(k));
        for (const char* word : kinds[k].words) EXPECT_STRNE(word, "") << kinds[k].id;
        EXPECT_NE(kinds[k].symbol, PlaceSymbol::Dot) << kinds[k].id;
        // Colours hold red in the lowest byte, so 0x0000FF is pure red, not blue.
        EXPECT_NE(PlaceDiscColor(static_cast<int>(k)), 0x0000FF) << "the highlight's red";
    }
    EXPECT_EQ(PlaceKindOf("spaceport"), kUnknownPlaceKind);
}

TEST(PlaceKinds, WordsInTheLanguageAsked) {
    const int pharmacy = PlaceKindOf("pharmacy");
    EXPECT_EQ(PlaceKindWord(pharmacy, PlaceLanguage::Russian), "Аптека");
    EXPECT_EQ(PlaceKindWord(pharmacy, PlaceLanguage::English), "Pharmacy");
    EXPECT_EQ(PlaceKindWord(pharmacy, PlaceLanguage::German), "Apotheke");
    EXPECT_EQ(PlaceKindWord(kUnknownPlaceKind, PlaceLanguage::German), "");
}

TEST(PlaceKinds, TheLanguageOfATag) {
    using L = PlaceLanguage;
    // The part before the first '-' or '_' decides: de-Latn-DE gives German just as de does. A
    // language without words here, such as fr-FR, gives no value instead of a default.
    const struct {
        const char* tag;
        std::optional<L> language;
    } cases[] = {
        {"de-DE", L::German},  {"de", L::German},   {"de-Latn-DE", L::German},
        {"en_GB", L::English}, {"en", L::English},  {"ru-RU", L::Russian},
        {"ru", L::Russian},    {"C", std::nullopt}, {"fr-FR", std::nullopt},
        {"it", std::nullopt},  {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceLanguageOfTag(c.tag), c.language) << c.tag;
}

}  // namespace
