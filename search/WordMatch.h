#pragma once

// How a typed word stands to a word of a list entry, both folded.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace search {

// Better matches first: the order is the ranking's.
enum class WordMatch : uint8_t { Exact, Prefix, Typo, None };

// Entry words shorter than this match only exactly or by their beginning:
// one edit in a short word reaches too many other words.
constexpr size_t kShortestWordWithTypo = 5;

// Exact when equal; Prefix when the typed word is a shorter beginning of the
// entry's; Typo when one letter is wrong, missing, extra, or two neighbours
// are swapped and the entry's word has at least kShortestWordWithTypo letters.
WordMatch MatchWord(std::string_view typed, std::string_view word);

// Whether one edit (a letter replaced, removed, added, or two neighbours
// swapped) turns a into b. False for equal texts.
bool OneEditApart(std::string_view a, std::string_view b);

}  // namespace search
