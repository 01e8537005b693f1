/*
 * Writes files of several sizes, opens each through FileBytes and compares size and content with
 * what was written, then checks that a path with no file makes Open return false and leaves the
 * size at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/FileBytes.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

namespace {

TEST(FileBytes, HoldsTheWholeFileOrSaysItCannot) {
    fixture::TempDir dir;
    const struct {
        const char* name;
        std::string content;
    } cases[] = {{"empty", ""}, {"one byte", "x"}, {"bytes of every value", [] {
                                                        std::string all;
                                                        // The value wraps every 256 steps, so 70000 bytes
                                                        // hold each byte value at least 273 times, zero
                                                        // bytes included.
                                                        for (int i = 0; i < 70000; ++i)
                                                            all.push_back(static_cast<char>(i));
                                                        return all;
                                                    }()}};
    for (const auto& c : cases) {
        const auto path = dir.path() / c.name;
        fixture::WriteFile(path, c.content);
        FileBytes bytes;
        ASSERT_TRUE(bytes.Open(path)) << c.name;
        ASSERT_EQ(bytes.size(), c.content.size()) << c.name;
        // Built from pointer and size, since a zero byte would end a plain C string early.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), c.content)
            << c.name;
    }
    FileBytes missing;
    EXPECT_FALSE(missing.Open(dir.path() / "nowhere"));
    EXPECT_EQ(missing.size(), 0u);
}

}  // namespace
