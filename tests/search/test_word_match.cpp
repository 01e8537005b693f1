#include <gtest/gtest.h>

#include "search/WordMatch.h"

using namespace tarvelin;

namespace {

using search::WordMatch;

TEST(WordMatch, Classes) {
    const struct {
        const char* typed;
        const char* word;
        WordMatch expected;
    } cases[] = {
        {"садовая", "садовая", WordMatch::Exact},
        {"сад", "садовая", WordMatch::Prefix},
        {"садвая", "садовая", WordMatch::Typo},    // one missing
        {"саловая", "садовая", WordMatch::Typo},   // a letter wrong
        {"садоваяя", "садовая", WordMatch::Typo},  // one extra
        {"саодвая", "садовая", WordMatch::Typo},   // two swapped
        {"садова", "садовая", WordMatch::Prefix},  // the last one missing is a beginning
        {"мирв", "мира", WordMatch::None},         // short words take no typo
        {"лесна", "весна", WordMatch::Typo},       // five letters do
        {"салавая", "садовая", WordMatch::None},   // two typos
        {"садовая", "сад", WordMatch::None},       // longer than the word
        {"сдоавая", "садовая", WordMatch::None},   // two swaps
        // Letters are characters, whatever their bytes.
        {"moskvа", "moskva", WordMatch::Typo},  // a Cyrillic а for the Latin a
        {"mosкva", "moskva", WordMatch::Typo},
        {"mosva", "moskva", WordMatch::Typo},
        {"mskоva", "moskva", WordMatch::None},  // a swap and a letter wrong
        {"straßé", "strasse", WordMatch::None},
        {"αθηναs", "αθηνας", WordMatch::Typo},
        {"αθνηας", "αθηνας", WordMatch::Typo},  // two swapped
        {"東京駅前", "東京駅前通", WordMatch::Prefix},
        {"東京駅前道", "東京駅前通", WordMatch::Typo},
    };
    for (const auto& c : cases) {
        const std::string typed = c.typed, word = c.word;
        EXPECT_EQ(search::MatchWord(typed, word), c.expected) << c.typed << " / " << c.word;
        // One edit is symmetric.
        EXPECT_EQ(search::OneEditApart(typed, word), search::OneEditApart(word, typed)) << c.typed;
    }
}

}  // namespace
