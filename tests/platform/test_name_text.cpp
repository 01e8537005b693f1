/*
 * Converts folder names between their raw bytes and text under the encoding given for them,
 * windows-1251 or UTF-8. Each sample must agree in all three directions, and characters the
 * encoding can't hold must be counted.
 */
#include <gtest/gtest.h>

#include "platform/NameText.h"

using namespace tarvelin;

namespace {

TEST(NameText, ByTheFoldersEncoding) {
    const struct {
        NameEncoding encoding;
        std::string bytes;
        const char* utf8;
    } cases[] = {
        {NameEncoding::Windows1251, "\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12", "Садовая 12"},
        {NameEncoding::Utf8, "Садовая 12", "Садовая 12"},
        {NameEncoding::Utf8, "Sendlinger Straße 25", "Sendlinger Straße 25"},
        {NameEncoding::Utf8, "Αθηνάς 東京 ירושלים", "Αθηνάς 東京 ירושלים"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameToText(c.bytes, c.encoding), QString::fromUtf8(c.utf8)) << c.utf8;
        EXPECT_EQ(NameToUtf8(c.bytes, c.encoding), c.utf8) << c.utf8;
        EXPECT_EQ(NameFromUtf8(c.utf8, c.encoding), c.bytes) << c.utf8;
    }
}

TEST(NameText, TextWindows1251LacksIsCounted) {
    size_t lacking = 0;
    // ß is two bytes in UTF-8 but one character, hence a single mark and a count of 1.
    EXPECT_EQ(NameFromUtf8("Straße", NameEncoding::Windows1251, &lacking), "Stra?e");
    EXPECT_EQ(lacking, 1u);
    lacking = 0;
    // UTF-8 can hold any character, so the same name passes unchanged and nothing is counted.
    EXPECT_EQ(NameFromUtf8("Straße", NameEncoding::Utf8, &lacking), "Straße");
    EXPECT_EQ(lacking, 0u);
}

}  // namespace
