#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/TextIds.h"

namespace {

TEST(TextIds, NumbersInTheOrderFirstMet) {
    const std::vector<std::string> texts = {"b", "b", "a", "b", "", "a", "c", ""};
    const std::vector<uint32_t> ids = {0, 0, 1, 0, 2, 1, 3, 2};
    TextIds t;
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(t.Of(texts[i]), ids[i]) << i;
    ASSERT_EQ(t.size(), 4u);
    const std::vector<std::string_view> firstMet = {"b", "a", "", "c"};
    for (uint32_t id = 0; id < t.size(); ++id) EXPECT_EQ(t.Text(id), firstMet[id]) << id;
    EXPECT_EQ(t.Find("a"), 1u);
    EXPECT_EQ(t.Find("d"), TextIds::kNone);
}

// Far more texts than the table starts with: every one keeps its id.
TEST(TextIds, IdsSurviveGrowing) {
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) texts.push_back("text " + std::to_string(i * 7919 % 5000));
    TextIds t;
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(t.Of(texts[i]), i);
    for (size_t i = texts.size(); i-- > 0;) {
        ASSERT_EQ(t.Find(texts[i]), i);
        ASSERT_EQ(t.Of(texts[i]), i);
    }
    ASSERT_EQ(t.size(), texts.size());
    for (uint32_t id = 0; id < t.size(); ++id) ASSERT_EQ(t.Text(id), texts[id]);
}

}  // namespace
