/*
 * Checks the view arithmetic of zooming in, zooming out and zooming to a rectangle, on a 1000 by
 * 700 image. Each row gives a starting view, one operation and the expected scale and offsets.
 */
#include <gtest/gtest.h>

#include "render/Zoom.h"

using namespace tarvelin;

namespace {

TEST(Zoom, WorkedExamples) {
    // For "in", the point at x 300 lies at 500 + 300 = 800; times 1.4 that is 1120, and less half
    // the width it is 620. "rect_capped" would need 1000 / 200 = 5, above 3.6: x is then 100 * 3.6
    // = 360, y is centred.
    const QSize image(1000, 700);
    const QPoint at(300, 200);
    const struct {
        const char* name;
        View from;
        char op;  // i: ZoomInAt(at); o: ZoomOutAt(at); r: ZoomToRect from (100, 100) to (a, b)
        int a, b;
        View want;
    } cases[] = {
        {"in", {1.0, 500, 400}, 'i', 0, 0, {1.4, 620, 490}},
        {"out", {1.0, 500, 400}, 'o', 0, 0, {1 / 1.4, 71, 79}},
        {"in_from_1.8", {1.8, 0, 0}, 'i', 0, 0, {2.52, -80, -70}},
        {"in_from_2_goes_to_the_limit", {2.0, 0, 0}, 'i', 0, 0, {3.6, 40, 10}},
        {"in_from_2.52_goes_to_the_limit", {2.52, 0, 0}, 'i', 0, 0, {3.6, -71, -64}},
        {"in_at_the_limit_only_centres", {3.6, 500, 400}, 'i', 0, 0, {3.6, 300, 250}},
        {"rect_width_limits", {0.5, 0, 0}, 'r', 500, 300, {1.25, 250, 150}},
        {"rect_height_limits", {0.5, 0, 0}, 'r', 300, 500, {0.875, -150, 175}},
        {"rect_capped", {1.0, 0, 0}, 'r', 300, 200, {3.6, 360, 190}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const View got = c.op == 'i'   ? ZoomInAt(c.from, at, image)
                         : c.op == 'o' ? ZoomOutAt(c.from, at, image)
                                       : ZoomToRect(c.from, {100, 100}, {c.a, c.b}, image);
        EXPECT_DOUBLE_EQ(got.Scale, c.want.Scale);
        EXPECT_EQ(got.GlobalOffX, c.want.GlobalOffX);
        EXPECT_EQ(got.GlobalOffY, c.want.GlobalOffY);
    }
}

}  // namespace
