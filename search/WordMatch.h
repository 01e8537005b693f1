#pragma once

// How a typed word stands to a word of a list entry, both folded (UTF-8;
// lengths and edits count characters).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvelin::search {

// Better matches first: the order is the ranking's. A match "across" is
// one through the entry word's reading in another script (its Latin
// transliteration), which ranks below any match of the word as it is.
enum class WordMatch : uint8_t { Exact, Prefix, Typo, ExactAcross, PrefixAcross, TypoAcross, None };

// The same match made through a reading in another script.
inline WordMatch Across(WordMatch m) {
    return m <= WordMatch::Typo ? static_cast<WordMatch>(static_cast<int>(m) + 3) : m;
}
inline bool IsAcross(WordMatch m) { return m >= WordMatch::ExactAcross && m != WordMatch::None; }
inline bool IsPrefix(WordMatch m) { return m == WordMatch::Prefix || m == WordMatch::PrefixAcross; }
inline bool IsTypo(WordMatch m) { return m == WordMatch::Typo || m == WordMatch::TypoAcross; }

// Entry words shorter than this match only exactly or by their beginning:
// one edit in a short word reaches too many other words.
constexpr size_t kShortestWordWithTypo = 5;

// Exact when equal; Prefix when the typed word is a shorter beginning of the
// entry's; Typo when one letter is wrong, missing, extra, or two neighbours
// are swapped and the entry's word has at least kShortestWordWithTypo letters.
WordMatch MatchWord(std::string_view typed, std::string_view word);

// Whether one edit (a letter replaced, removed, added, or two neighbours
// swapped) turns a into b, letters being the characters of UTF-8 text.
// False for equal texts.
bool OneEditApart(std::string_view a, std::string_view b);

}  // namespace tarvelin::search
