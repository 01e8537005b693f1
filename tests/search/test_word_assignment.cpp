/*
 * Feeds BestWordFit small tables of typed words against entry words and checks which pairing it
 * settles on, or that it finds none. One loop runs the whole table, and a failure names its case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "search/WordAssignment.h"

using namespace tarvelin;

namespace {

using search::WordFit;
using search::WordMatch;
constexpr WordMatch E = WordMatch::Exact, P = WordMatch::Prefix, T = WordMatch::Typo,
                    EA = WordMatch::ExactAcross, TA = WordMatch::TypoAcross, N = WordMatch::None;

TEST(WordAssignment, BestPairingOfTypedAndEntryWords) {
    const struct {
        const char* name;
        size_t typed, slots;  // the last slot is the kind word
        // Row by row, slots values for each typed word. In {E, P, N, E, N, N} the second word
        // matches slot 0 alone, so the first gives it up and takes its prefix at slot 1: one
        // prefix, nothing left out.
        std::vector<WordMatch> match;
        std::optional<WordFit> expected;
    } cases[] = {
        {"every name word typed", 2, 3, {E, N, N, N, E, N}, WordFit{0, 0, 0, 0}},
        {"one name word left out", 1, 3, {N, E, N}, WordFit{0, 0, 0, 1}},
        {"the kind word named costs nothing", 2, 2, {E, N, N, P}, WordFit{0, 0, 1, 0}},
        {"two typed words cannot share an entry word", 2, 2, {E, N, E, N}, std::nullopt},
        {"the exact pairing wins over the prefix", 1, 3, {P, E, N}, WordFit{0, 0, 0, 1}},
        {"a word gives way to one with no other match",
         2,
         3,
         {E, P, N, E, N, N},
         WordFit{0, 0, 1, 0}},
        {"a typo counts before prefixes", 2, 3, {T, P, N, P, P, N}, WordFit{0, 0, 2, 0}},
        {"a typed word without a match", 1, 2, {N, N}, std::nullopt},
        {"a word through its Latin reading counts first", 1, 3, {EA, T, N}, WordFit{0, 1, 0, 1}},
        {"Latin readings, and typos through them", 2, 3, {EA, N, N, N, TA, N}, WordFit{2, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto fit = search::BestWordFit(c.match, c.typed, c.slots);
        // Ends the test when just one side has a value, since c.expected is dereferenced below.
        ASSERT_EQ(fit.has_value(), c.expected.has_value()) << c.name;
        if (fit) {
            EXPECT_EQ(*fit, *c.expected) << c.name;
        }
    }
}

}  // namespace
