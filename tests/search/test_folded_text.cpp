/*
 * Checks the folding that makes typed text and list entries comparable, and the words and house
 * keys derived from it. FoldText takes what is typed, FoldEntry an entry in either encoding, and
 * both must end in the same UTF-8 text. House keys are likewise reached two ways: AppendHouseKey
 * from the raw entry, HouseKey from folded text.
 */
#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "search/FoldedText.h"

using namespace tarvelin;

namespace {

using namespace search;

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }
std::string Typed(const char* utf8) { return FoldText(QString::fromUtf8(utf8)); }

// One rule for what is typed and for the lists' entries in either encoding.
TEST(FoldedText, TypedAndListedTextFoldAlike) {
    // Blanks are not merged, so the comma and the blank after it in "ул.Садовая, 12" leave two;
    // the hyphen and slash stay. One letter can become two, as ß gives ss.
    const struct {
        const char* text;
        const char* folded;
        bool windows1251;  // whether a Windows-1251 entry can hold the text
    } cases[] = {
        {"Садовая Улица", "садовая улица", true},
        {"ЁЛОЧНАЯ", "елочная", true},
        {"ёлочная", "елочная", true},
        {"ул.Садовая, 12", "ул садовая  12", true},
        {"пр-т Мира 12/1", "пр-т мира 12/1", true},
        {"Landstrasse", "landstrasse", true},
        {"№5 «Родина»", " 5  родина ", true},
        {"Йошкар", "йошкар", true},
        {"Sendlinger Straße", "sendlinger strasse", false},
        {"STRAẞE", "strasse", false},
        {"Löwengrube", "lowengrube", false},
        {"Œuvre Æbelø", "oeuvre aebelo", false},
        {"Łódź", "lodz", false},
        {"Þingvellir", "thingvellir", false},
        {"İstanbul", "istanbul", false},
        {"Đà Nẵng", "da nang", false},
        {"Café", "cafe", false},
        {"ΟΔΟΣ Αθηνάς", "οδοσ αθηνασ", false},
        {"Нижегородская ул., д.٣", "нижегородская ул   д 3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Typed(c.text), c.folded) << c.text;
        EXPECT_EQ(FoldEntry(c.text, NameEncoding::Utf8), c.folded) << c.text;
        if (c.windows1251) {
            EXPECT_EQ(FoldEntry(W(c.text), NameEncoding::Windows1251), c.folded) << c.text;
        }
    }
}

// Composing has to come before marks are dropped: otherwise и with a breve typed apart would end
// as и and no longer match й.
TEST(FoldedText, MarksTypedApartFromTheirLetters) {
    const struct {
        const char* name;
        const char* typed;
        const char* folded;
    } cases[] = {
        {"a mark typed apart is dropped", "Cafe\u0301", "cafe"},
        {"base and breve compose to й, a letter of its own", "и\u0306од", "йод"},
        {"base and diaeresis compose to ё, folded to е", "е\u0308лка", "елка"},
        {"a stress mark goes", "Москва\u0301", "москва"},
        {"letters of any script stay", "a東b", "a東b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Typed(c.typed), c.folded) << c.name;
}

TEST(FoldedText, WordsAndHouseKeys) {
    // The hyphen survives folding but still separates words.
    EXPECT_EQ(FoldedWords(FoldEntry(W("1-я Тверская-Ямская"), NameEncoding::Windows1251)),
              (std::vector<std::string>{"1", "я", "тверская", "ямская"}));
    EXPECT_TRUE(FoldedWords("  - / ").empty());
    // Blanks, full stops and commas go, and so do letters ahead of the first digit: "д.1,к.1"
    // loses д but keeps к, which parts the two numbers, giving "1к1".
    const struct {
        const char* entry;
        const char* key;
    } houses[] = {
        {"  12  ", "12"}, {"  12/1", "12/1"},  {" 10А  ", "10а"},
        {"10 а", "10а"},  {"5стр.2", "5стр2"}, {"1/9с1-2", "1/9с1-2"},
        {"вл.4", "4"},    {"д.1,к.1", "1к1"},  {"      ", ""},
    };
    for (const auto& h : houses) {
        std::string key;
        AppendHouseKey(key, W(h.entry), NameEncoding::Windows1251);
        EXPECT_EQ(key, h.key) << h.entry;
        EXPECT_EQ(HouseKey(Typed(h.entry)), h.key) << h.entry;
        // AppendHouseKey adds to what the string holds, so the first key must be cleared.
        key.clear();
        AppendHouseKey(key, h.entry, NameEncoding::Utf8);
        EXPECT_EQ(key, h.key) << h.entry;
    }
}

}  // namespace
