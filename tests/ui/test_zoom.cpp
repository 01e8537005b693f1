#include <gtest/gtest.h>

#include "model/TownVars.h"
#include "ui/Zoom.h"

namespace {

TEST(Zoom, WorkedExamples) {
    const struct {
        const char* name;
        double scale;
        int32_t x, y;
        char op;  // i: ZoomInAtPoint(300, 200); o: ZoomOutAtPoint(300, 200); r: ZoomToRectangle
        int a, b;
        double wantScale;
        int32_t wantX, wantY;
    } cases[] = {
        {"in", 1.0, 500, 400, 'i', 0, 0, 1.4, 620, 490},
        {"out", 1.0, 500, 400, 'o', 0, 0, 1 / 1.4, 71, 79},
        {"in_from_1.8", 1.8, 0, 0, 'i', 0, 0, 2.52, -80, -70},
        {"in_from_2_goes_to_the_limit", 2.0, 0, 0, 'i', 0, 0, 3.6, 40, 10},
        {"in_from_2.52_goes_to_the_limit", 2.52, 0, 0, 'i', 0, 0, 3.6, -71, -64},
        {"in_at_the_limit_only_centres", 3.6, 500, 400, 'i', 0, 0, 3.6, 300, 250},
        {"rect_width_limits", 0.5, 0, 0, 'r', 500, 300, 1.25, 250, 150},
        {"rect_height_limits", 0.5, 0, 0, 'r', 300, 500, 0.875, -150, 175},
        {"rect_capped", 1.0, 0, 0, 'r', 300, 200, 3.6, 360, 190},
    };
    for (const auto& c : cases) {
        Scale = c.scale;
        GlobalOffX = c.x;
        GlobalOffY = c.y;
        if (c.op == 'i') ZoomInAtPoint(300, 200, 1000, 700);
        if (c.op == 'o') ZoomOutAtPoint(300, 200, 1000, 700);
        if (c.op == 'r') ZoomToRectangle(100, 100, c.a, c.b, 1000, 700);
        EXPECT_DOUBLE_EQ(Scale, c.wantScale) << c.name;
        EXPECT_EQ(GlobalOffX, c.wantX) << c.name;
        EXPECT_EQ(GlobalOffY, c.wantY) << c.name;
    }
}

}  // namespace
