#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "search/FoldedText.h"

namespace {

using namespace search;

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

TEST(FoldedText, TypedAndListedTextFoldAlike) {
    const struct {
        const char* typed;   // UTF-8, as a line edit gives it
        const char* folded;  // UTF-8 of the folded bytes
    } cases[] = {
        {"Садовая Улица", "садовая улица"},
        {"ЁЛОЧНАЯ", "елочная"},
        {"ёлочная", "елочная"},
        {"ул.Садовая, 12", "ул садовая  12"},
        {"пр-т Мира 12/1", "пр-т мира 12/1"},
        {"Landstrasse", "landstrasse"},
        {"№5 «Родина»", " 5  родина "},
        {"Йошкар", "йошкар"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251::ToUtf8(FoldTyped(QString::fromUtf8(c.typed))), c.folded) << c.typed;
        EXPECT_EQ(FoldTyped(QString::fromUtf8(c.typed)), FoldEntry(W(c.typed))) << c.typed;
    }
}

TEST(FoldedText, TypedCharactersOutsideTheCodePage) {
    const struct {
        const char* name;
        QString typed;
        const char* folded;
    } cases[] = {
        {"a letter with a mark counts as its base letter", QString::fromUtf8("Städtle"), "stadtle"},
        {"base and breve compose to й", QString::fromUtf8("и\u0306од"), "йод"},
        {"base and diaeresis compose to ё, folded to е", QString::fromUtf8("е\u0308лка"), "елка"},
        {"a character with no base letter is a blank", QString::fromUtf8("a東b"), "a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1251::ToUtf8(FoldTyped(c.typed)), c.folded) << c.name;
}

TEST(FoldedText, WordsAndHouseKeys) {
    EXPECT_EQ(FoldedWords(FoldEntry(W("1-я Тверская-Ямская"))),
              (std::vector<std::string>{"1", W("я"), W("тверская"), W("ямская")}));
    EXPECT_TRUE(FoldedWords("  - / ").empty());
    const struct {
        const char* entry;
        const char* key;
    } houses[] = {
        {"  12  ", "12"}, {"  12/1", "12/1"},  {" 10А  ", "10а"},
        {"10 а", "10а"},  {"5стр.2", "5стр2"}, {"1/9с1-2", "1/9с1-2"},
        {"вл.4", "4"},    {"д.1,к.1", "1к1"},  {"      ", ""},
    };
    for (const auto& h : houses) {
        EXPECT_EQ(cp1251::ToUtf8(HouseKey(W(h.entry))), h.key) << h.entry;
        EXPECT_EQ(HouseKey(FoldEntry(W(h.entry))), HouseKey(W(h.entry))) << h.entry;
    }
}

}  // namespace
