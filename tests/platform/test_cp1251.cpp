/*
 * Holds the windows-1251 conversions to being exact inverses through UTF-8, code points and
 * QString, and to putting one counted '?' in place of what the code page can't hold.
 */
#include <gtest/gtest.h>

#include "platform/Cp1251.h"

using namespace tarvelin;

namespace {

TEST(Cp1251, EveryByteRoundTripsThroughUnicode) {
    // Zero is left out. 0x98, to which windows-1251 assigns no character, is included and must
    // survive the trip too.
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        size_t bad = 0;
        EXPECT_EQ(cp1251::FromUtf8(cp1251::ToUtf8(byte), &bad), byte) << b;
        EXPECT_EQ(bad, 0u) << b;
        EXPECT_EQ(cp1251::FromUnicode(cp1251::ToUnicode(static_cast<unsigned char>(b))), b);
    }
}

TEST(Cp1251, CyrillicLetters) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Садовая 12", "\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12"},      {"Ёё", "\xA8\xB8"},
        {"пл.Речная 3", "\xEF\xEB.\xD0\xE5\xF7\xED\xE0\xFF 3"}, {"№ дома", "\xB9 \xE4\xEE\xEC\xE0"},
        {"«Родина»", "\xAB\xD0\xEE\xE4\xE8\xED\xE0\xBB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251::FromUtf8(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(cp1251::ToUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(cp1251::ToQString(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
        EXPECT_EQ(cp1251::FromQString(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
    }
}

TEST(Cp1251, CharactersItLacksAreCountedNotDropped) {
    size_t bad = 0;
    // The count is of characters, not bytes: ä, ß and 中 take seven bytes in UTF-8 but give three
    // marks.
    EXPECT_EQ(cp1251::FromUtf8("Vaduz Städtle ß 中", &bad), "Vaduz St?dtle ? ?");
    EXPECT_EQ(bad, 3u);
    bad = 0;
    // 0xFF starts no sequence and 0xC3 lacks its second byte, so each counts as one.
    EXPECT_EQ(cp1251::FromUtf8("\xFF\xC3", &bad), "??");  // malformed UTF-8
    EXPECT_EQ(bad, 2u);
}

}  // namespace
