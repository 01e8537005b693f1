#pragma once

// Which word of a street's entry each typed word stands for. Every typed
// word needs an entry word of its own, in any order ("лесная новая" is
// Новая Лесная); of all ways to pair them the best is kept.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "search/WordMatch.h"

namespace tarvelin::search {

// Lower is better, member by member: a word matched only through its
// reading in another script counts before everything else.
struct WordFit {
    uint8_t across = 0;
    uint8_t typos = 0;
    uint8_t prefixes = 0;
    uint8_t untyped = 0;  // words of the street's name that no typed word stands for
    auto operator<=>(const WordFit&) const = default;
};

// An entry word more than this is not paired.
constexpr size_t kMostPairedEntryWords = 64;

// match[i * slotCount + j] is how typed word i matches entry word j; the
// last slot is the entry's kind word, which the text may name or leave out
// at no cost. None when some typed word is left without a word.
std::optional<WordFit> BestWordFit(std::span<const WordMatch> match, size_t typedCount,
                                   size_t slotCount);

}  // namespace tarvelin::search
