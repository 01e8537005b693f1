/*
 * Checks the UTF-8 helpers, one that finds where a text first stops being valid and one that
 * counts its characters.
 */
#include <gtest/gtest.h>

#include "model/Utf8.h"

using namespace tarvelin;

namespace {

constexpr size_t kFine = std::string_view::npos;

TEST(Utf8, WhereTextIsMalformed) {
    const struct {
        const char* name;
        // Some literals are split in two because a hex escape swallows every hex digit after it:
        // an 'e' or 'a' right behind would become part of the byte.
        std::string_view text;
        // The offset is where the broken sequence begins, not where it fails: "ok" and two bytes
        // of a three-byte form give 2, not 4.
        size_t malformed;
    } cases[] = {
        {"empty", "", kFine},
        {"ASCII", "Sendlinger 25", kFine},
        {"two-byte letters",
         "Stra\xC3\x9F"
         "e \xD0\x9C\xD0\xB8\xD1\x80",
         kFine},
        {"three bytes", "\xE6\x9D\xB1\xE4\xBA\xAC", kFine},
        {"four bytes, the last code point", "a\xF4\x8F\xBF\xBF", kFine},
        {"a Windows-1251 byte", "\xD1\xE0\xE4", 0},
        {"a lone continuation", "ab\x80", 2},
        {"an overlong two-byte form", "a\xC0\x80", 1},
        {"an overlong three-byte form", "\xE0\x80\xAF", 0},
        {"a surrogate", "x\xED\xA0\x80", 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"a lead byte that begins nothing", "\xF8\x88\x80\x80\x80", 0},
        {"cut short at the end", "ok\xE2\x82", 2},
        {"cut short by ASCII",
         "\xC3"
         "a",
         0},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::MalformedAt(c.text), c.malformed) << c.name;
}

TEST(Utf8, CharactersAreCountedNotBytes) {
    EXPECT_EQ(utf8::CodePointCount(""), 0u);
    EXPECT_EQ(utf8::CodePointCount("12"), 2u);
    EXPECT_EQ(utf8::CodePointCount("10\xD0\xB0"), 3u);  // 10а
    // Six bytes make three characters: one of four bytes, a blank and a digit.
    EXPECT_EQ(utf8::CodePointCount("\xF0\x9F\x8F\xA0 1"), 3u);
}

}  // namespace
