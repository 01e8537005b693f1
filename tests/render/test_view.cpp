/*
 * Checks the arithmetic of a view: turning map coordinates into image and buffer pixels and back,
 * fitting a whole map to an image, and clamping a view to the map's edges. An image pixel is the
 * map coordinate times the scale, minus the offset, so offsets are in pixels and belong to the
 * scale they were made for. Clamping therefore raises a scale that is too small first and limits
 * the offsets at the new scale.
 */
#include <gtest/gtest.h>

#include "render/View.h"

using namespace tarvelin;

namespace {

MapBounds Bounds(int minX, int minY, int maxX, int maxY) { return {minX, minY, maxX, maxY}; }

constexpr QSize kImage(1000, 700);

TEST(Transform, BufferIsTheImageMovedByTheMargin) {
    View v{1.5, 100, -50};
    const struct {
        float x, y;
    } points[] = {{0, 0}, {1, 1}, {66.5f, 33.3f}, {-10, 2000}, {0.333333f, 0.333333f}};
    for (auto p : points) {
        EXPECT_EQ(v.MapToBufferX(p.x), v.MapToImageX(p.x) + 1000) << p.x;
        EXPECT_EQ(v.MapToBufferY(p.y), v.MapToImageY(p.y) + 1000) << p.y;
    }
    // Rounded once, halves to even: 1 x 1.5 - 100 = -98.5 -> -98.
    EXPECT_EQ(v.MapToImageX(1), -98);
    EXPECT_EQ(v.MapToBufferX(1), 902);  // 902.5 -> 902
    v = {1, 0, 0};
    EXPECT_EQ(v.MapToImageX(2.5f), 2);
    EXPECT_EQ(v.MapToImageX(3.5f), 4);
    v = {2, 100, 40};
    EXPECT_DOUBLE_EQ(v.ImageToMapX(0), 50);
    EXPECT_DOUBLE_EQ(v.ImageToMapY(10), 25);
    EXPECT_EQ(PannedBy(v, QPoint(-7, 3)), (View{2, 93, 43}));
}

TEST(FitWholeMap, TakesTheLargerRatio) {
    const MapBounds wide = Bounds(0, 0, 2000, 500);  // wider than the 1000 x 700 image
    View v = FitWholeMap({0, 7, 9}, wide, kImage);
    // max(1000 / 2000, 700 / 500) = 1.4: the smaller ratio, 0.5, would leave the image's height
    // partly empty.
    EXPECT_DOUBLE_EQ(v.Scale, 700.0 / 500);
    EXPECT_EQ(v.GlobalOffX, 7);  // offsets untouched
    EXPECT_EQ(FitWholeMap(v, wide, kImage), v);
    EXPECT_DOUBLE_EQ(FitWholeMap(v, Bounds(-500, -100, 500, 100), kImage).Scale, 3.5);
}

TEST(FitWholeMap, ZeroExtentsGiveScaleOne) {
    EXPECT_EQ(FitWholeMap({}, Bounds(0, 0, 0, 0), kImage).Scale, 1);
    // An axis without extent takes no part, which also avoids dividing by zero: 700 / 350 = 2 from
    // y alone.
    EXPECT_EQ(FitWholeMap({}, Bounds(0, 0, 0, 350), kImage).Scale, 2);  // only y has an extent
    const View clamped = ClampView({1, 50, 50}, Bounds(0, 0, 0, 0), kImage);
    EXPECT_EQ(clamped.Scale, 1);
    EXPECT_EQ(clamped.GlobalOffX, 0);
}

TEST(ClampView, Cases) {
    // The far limit is the map's edge times the scale, less the image's size: 4000 - 1000 = 3000
    // and 3000 - 700 = 2300 at scale 1. After a refit to 0.25 the limits are 1000 - 1000 = 0 and
    // 750 - 700 = 50, so x = 900 becomes 0 while y = 10 stays.
    const struct {
        const char* name;
        View view, want;
    } cases[] = {
        // Map 4000 x 3000, image 1000 x 700.
        {"inside_untouched", {1, 500, 400}, {1, 500, 400}},
        {"right_edge_exactly_on_the_map_stays", {1, 3000, 2300}, {1, 3000, 2300}},
        {"beyond_right_and_bottom", {1, 3001, 2301}, {1, 3000, 2300}},
        {"before_left_and_top", {1, -1, -5}, {1, 0, 0}},
        {"zoomed_out_below_whole_map_refits", {0.1, 0, 0}, {0.25, 0, 0}},
        {"refit_then_right_clamp", {0.1, 900, 10}, {0.25, 0, 10}},
        {"half_scale_rounds", {0.5, 1900, 0}, {0.5, 1000, 0}},
        {"unloaded_view_refits", {0, 0, 0}, {0.25, 0, 0}},
    };
    const MapBounds map = Bounds(0, 0, 4000, 3000);
    for (const auto& c : cases) {
        const View got = ClampView(c.view, map, kImage);
        EXPECT_DOUBLE_EQ(got.Scale, c.want.Scale) << c.name;
        EXPECT_EQ(got.GlobalOffX, c.want.GlobalOffX) << c.name;
        EXPECT_EQ(got.GlobalOffY, c.want.GlobalOffY) << c.name;
        // Once clamped, clamping again changes nothing.
        EXPECT_EQ(ClampView(got, map, kImage), got) << c.name;
    }
}

TEST(ClampView, RightClampStopsAtTheLeftEdgeOfANarrowMap) {
    const MapBounds narrow = Bounds(-100, 0, 900, 3000);
    const View v = ClampView({1.2, 5000, 0}, narrow, kImage);
    EXPECT_DOUBLE_EQ(v.Scale, 1.2);
    EXPECT_EQ(v.GlobalOffX, 80);  // rounded(900 x 1.2 - 1000) = 80 >= -120: the right clamp holds
    // 1000 wide: the map fills the image exactly.
    EXPECT_EQ(ClampView({1.0, 5000, 0}, narrow, kImage).GlobalOffX, -100);
}

}  // namespace
