#include <gtest/gtest.h>

#include <vector>

#include "model/PointStore.h"
#include "tests/support/Contracts.h"

using namespace tarvelin;

namespace {

std::vector<TMyPoint> Square(float at) { return {{at, at}, {at + 1, at}, {at + 1, at + 1}}; }

TEST(PointStore, RoomWrittenInPlaceIsKeptWithoutACopy) {
    PointStore store;
    const std::span<TMyPoint> room = store.Room(2);
    room[0] = {1, 2};
    room[1] = {3, 4};
    const PointSpan kept = store.Keep(PointSpan(room.data(), room.size()));
    EXPECT_EQ(kept.data(), room.data());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].Y, 4);
    // The next room lies after what was kept.
    EXPECT_EQ(store.Room(1).data(), room.data() + 2);
}

TEST(PointStore, OtherPointsAreCopiedIn) {
    PointStore store;
    std::vector<TMyPoint> source = Square(5);
    const PointSpan kept = store.Keep(source);
    source.assign(3, TMyPoint{-1, -1});
    EXPECT_NE(kept.data(), source.data());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().X, 5);
    EXPECT_EQ(kept.back().Y, 6);
}

TEST(PointStore, RoomNotKeptIsHandedOutAgain) {
    PointStore store;
    const std::span<TMyPoint> first = store.Room(4);
    EXPECT_EQ(store.Room(4).data(), first.data());
    // Also a figure's own block, made for room that was never kept.
    const std::span<TMyPoint> large = store.Room(100000);
    EXPECT_EQ(store.Room(90000).data(), large.data());
}

TEST(PointStore, EmptyFiguresTakeNoRoom) {
    PointStore store;
    EXPECT_TRUE(store.Keep({}).empty());
    EXPECT_TRUE(store.Room(0).empty());
    const std::vector<TMyPoint> square = Square(0);
    const PointSpan kept = store.Keep(square);
    EXPECT_EQ(store.Room(1).data(), kept.data() + 3);
}

TEST(PointStore, KeptPointsNeverMove) {
    PointStore store;
    const std::vector<TMyPoint> zero = Square(0), one = Square(1);
    const std::vector<TMyPoint> large(100000, TMyPoint{7, 7});
    const PointSpan first = store.Keep(zero);
    const PointSpan big = store.Keep(large);
    const PointSpan after = store.Keep(one);
    // A large figure has a block of its own: the small ones stay together.
    EXPECT_EQ(after.data(), first.data() + 3);
    std::vector<PointSpan> spans;
    for (int i = 0; i < 100000; ++i) {
        const std::vector<TMyPoint> square = Square(static_cast<float>(i));
        spans.push_back(store.Keep(square));
    }
    EXPECT_EQ(first[2].X, 1);
    EXPECT_EQ(big[99999].Y, 7);
    EXPECT_EQ(after[0].X, 1);
    for (int i = 0; i < 100000; i += 997) EXPECT_EQ(spans[i][1].X, i + 1) << i;
}

// A span holds at most 2^32 - 1 points, and is read only where it has them.
TEST(PointSpan, ReadsBeyondItsPointsAndTooManyPointsBreakTheContract) {
    const std::vector<TMyPoint> points = {{1, 2}, {3, 4}};
    [[maybe_unused]] const PointSpan span(points), none;  // read only where contracts are checked
    EXPECT_CONTRACT_BREACH((void)span[2]);
    EXPECT_CONTRACT_BREACH((void)none.front());
    EXPECT_CONTRACT_BREACH((void)none.back());
    EXPECT_CONTRACT_BREACH(PointSpan(points.data(), size_t{UINT32_MAX} + 1));
}

}  // namespace
