#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/NameList.h"
#include "tests/support/Contracts.h"

using namespace tarvelin;

namespace {

std::vector<std::string> AsStrings(const NameList& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

// The lines of `text` found one byte at a time, as the reader's rules say.
std::vector<std::string> SplitPlainly(const std::string& text) {
    std::vector<std::string> lines;
    const std::string t = text.substr(0, text.find('\0'));
    size_t start = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') continue;
        lines.push_back(t.substr(start, i - start));
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) lines.push_back(t.substr(start));
    return lines;
}

NameList FromText(const std::string& text) {
    return NameList::FromLines(std::vector<char>(text.begin(), text.end()));
}

TEST(NameList, LinesOfEveryLengthAndEndAgreeWithAPlainSplit) {
    // Line ends at every position within eight-byte words, Cyrillic bytes,
    // runs of ends, NULs: the word-at-a-time search must find each end.
    std::mt19937 random(12345);
    const char alphabet[] = {'a', ' ', '\xC0', '\xFF', '\r', '\n', '\x0D' + 1, '\x0A' - 1};
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 90, 'x');
        for (char& c : text) c = alphabet[random() % sizeof alphabet];
        if (round % 10 == 0 && !text.empty()) text[random() % text.size()] = '\0';
        ASSERT_EQ(AsStrings(FromText(text)), SplitPlainly(text)) << "round " << round;
    }
}

TEST(NameList, AddedNamesFollowThoseOfAFile) {
    // The file's last line has no line end; names added after it keep apart.
    NameList names = FromText("a\r\nb");
    names.push_back("c");
    names.push_back("");
    names.push_back("d\re");  // a name's own CR is its own byte, not a line end
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "", "d\re"}));
}

TEST(NameList, ReplaceMovesTheNamesAfter) {
    const struct {
        const char* name;
        size_t at;
        const char* with;
    } cases[] = {
        {"longer_first", 0, "first name"}, {"shorter_middle", 1, "m"}, {"emptied_last", 3, ""},
        {"empty_grown", 2, "filled"},      {"same_length", 1, "MID"},
    };
    for (const auto& c : cases) {
        for (NameList names :
             {FromText("one\r\nmid\n\rfour"), NameList{"one", "mid", "", "four"}}) {
            std::vector<std::string> expected = {"one", "mid", "", "four"};
            expected[c.at] = c.with;
            names.Replace(c.at, c.with);
            EXPECT_EQ(AsStrings(names), expected) << c.name;
        }
    }
}

TEST(NameList, EqualWhenTheNamesAre) {
    EXPECT_EQ(FromText("a\r\nb\r\n"), (NameList{"a", "b"}));
    EXPECT_FALSE(FromText("a\nb") == (NameList{"a", "b", ""}));
    EXPECT_FALSE((NameList{"a", "b"}) == (std::vector<std::string>{"a", "c"}));
    NameList names{"x"};
    names.clear();
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(names, NameList{});
}

TEST(NameList, AnIndexBeyondTheListBreaksTheContract) {
    const NameList names{"a", "b"};
    EXPECT_CONTRACT_BREACH((void)names[2]);
}

}  // namespace
