#include <gtest/gtest.h>

#include "render/BackgroundIndex.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

namespace {

// The index comes once built, marks what an index built at once marks, and
// goes with its map; a build stopped on the way is never handed out.
TEST(BackgroundIndex, HandsOutTheBuiltIndexOnlyAndDropsItOnRequest) {
    fixture::MapBuilder map;
    for (int i = 0; i < 3000; ++i) {
        const int row = i / 60;
        const float x = static_cast<float>(i % 60) * 50, y = static_cast<float>(row) * 50;
        map.Polygon(2, 0, {{x, y}, {x + 40, y}, {x + 40, y + 40}}, "Дом");
    }
    WorkerPool pool(2);
    BackgroundIndex index(pool);
    EXPECT_EQ(index.Ready(), nullptr);
    index.Start(map.Shared());
    index.Finish();
    const FigureIndex* built = index.Ready();
    ASSERT_NE(built, nullptr);
    const FigureIndex direct(map.Map());
    std::vector<uint8_t> a, b;
    const MapArea area{100, 100, 700, 400};
    built->Mark(LayerRole::Homes, area, 1, 96, a);
    direct.Mark(LayerRole::Homes, area, 1, 96, b);
    EXPECT_EQ(a, b);
    EXPECT_GT(std::count(a.begin(), a.end(), 1), 50);
    index.Start(map.Shared());  // built already: nothing new
    EXPECT_EQ(index.Ready(), built);
    index.Forget();
    EXPECT_EQ(index.Ready(), nullptr);
    index.Start(map.Shared());
    index.Forget();  // stopped, or done and dropped
    EXPECT_EQ(index.Ready(), nullptr);
}

}  // namespace
