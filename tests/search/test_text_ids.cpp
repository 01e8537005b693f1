#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/TextIds.h"
#include "tests/support/Contracts.h"

using namespace tarvelin;

namespace {

TEST(TextIds, NumbersInTheOrderFirstMet) {
    const std::vector<std::string> texts = {"b", "b", "a", "b", "", "a", "c", ""};
    const std::vector<uint32_t> ids = {0, 0, 1, 0, 2, 1, 3, 2};
    TextIds t, repeated;
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(t.Of(texts[i]), ids[i]) << i;
        EXPECT_EQ(repeated.OfRepeated(texts[i]), ids[i]) << i;
    }
    ASSERT_EQ(t.size(), 4u);
    const std::vector<std::string_view> firstMet = {"b", "a", "", "c"};
    for (uint32_t id = 0; id < t.size(); ++id) EXPECT_EQ(t.Text(id), firstMet[id]) << id;
    EXPECT_EQ(t.Find("a"), 1u);
    EXPECT_EQ(t.Find("d"), TextIds::kNone);
}

// Texts of every length up to well past a packed key, each differing from
// another in one byte, a 0 byte included: every byte tells them apart.
// Far more of them than the table starts with: every one keeps its id.
TEST(TextIds, EveryByteTellsTextsApart) {
    std::vector<std::string> texts;
    for (size_t length = 0; length <= 24; ++length) {
        const std::string base(length, 'a');
        texts.push_back(base);
        for (size_t at = 0; at < length; ++at)
            for (const char c : {'b', '\0', '\xE0'}) {
                std::string t = base;
                t[at] = c;
                texts.push_back(t);
            }
    }
    TextIds t;
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(t.Of(texts[i]), i) << i;
    for (size_t i = texts.size(); i-- > 0;) {
        ASSERT_EQ(t.Find(texts[i]), i) << i;
        ASSERT_EQ(t.OfRepeated(texts[i]), i) << i;
    }
    ASSERT_EQ(t.size(), texts.size());
    for (uint32_t id = 0; id < t.size(); ++id) ASSERT_EQ(t.Text(id), texts[id]);
}

TEST(TextIds, AnIdNeverGivenBreaksTheContract) {
    TextIds ids;
    ids.Of("a");
    EXPECT_CONTRACT_BREACH((void)ids.Text(1));
}

}  // namespace
