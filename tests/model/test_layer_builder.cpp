/*
 * Covers the builder that appends styles, figures and their names to a layer in step, and the two
 * helpers that place a label along a line: one turns a direction into a readable angle, the other
 * finds the point where the text starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/LayerBuilder.h"

using namespace tarvelin;

namespace {

TEST(LayerBuilder, FiguresAndNamesGoTogether) {
    TLayer layer;
    LayerBuilder build(layer);
    EXPECT_EQ(build.Style(0x010203, 0x040506), 0);
    EXPECT_EQ(build.Style(7, 8, 0), 1);
    build.Polygon(1, {{0, 0}, {5, 5}, {0, 5}}, "a");
    build.Polyline(0, {{1, 1}, {2, 2}}, 3, "b");
    build.Label(4, 5, 6, 900, "c");
    ASSERT_EQ(layer.Figures.size(), 3u);
    EXPECT_EQ(layer.Names, (std::vector<std::string>{"a", "b", "c"}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer.Figures[i]->Index, static_cast<int>(i));
        EXPECT_EQ(layer.Figures[i]->Layer, &layer);
    }
    EXPECT_EQ(layer.Figures[0]->Style, 1);
    EXPECT_EQ(static_cast<const TPoliline&>(*layer.Figures[1]).Width, 3);
    EXPECT_EQ(static_cast<const TText&>(*layer.Figures[2]).Angle, 900);
    // Left out, the third argument of Style gives pattern -1; a 0 passed explicitly is kept as 0.
    EXPECT_EQ(layer.PatternIndexes[1].Color, 0);
    EXPECT_EQ(layer.PatternIndexes[0].Color, -1);
}

TEST(LayerBuilder, UprightAngles) {
    const struct {
        double dx, dy;
        int angle;
    } cases[] = {{1, 0, 0},    {-1, 0, 0},   {0, -1, 900}, {0, 1, 900},
                 {1, -1, 450}, {-1, 1, 450}, {1, 1, -450}, {-1, -1, -450}};
    // Angles are tenths of a degree with y growing downwards, so (1, -1) rises at 450. Opposite
    // directions share one angle, which keeps text from standing on its head.
    for (const auto& c : cases) EXPECT_EQ(UprightAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(LayerBuilder, LabelAnchorCentresAlongTheLine) {
    // Upright: half the width to the left, the given share of the height up.
    const TMyPoint flat = LabelAnchor(100, 50, 0, 40, 10);
    EXPECT_FLOAT_EQ(flat.X, 80);
    EXPECT_FLOAT_EQ(flat.Y, 45);
    // A quarter turn counter-clockwise: the text rises, so its start lies below.
    const TMyPoint rising = LabelAnchor(100, 50, 900, 40, 10, 0.55);
    // The height share, 0.55 * 10 = 5.5, goes left: 100 - 5.5 = 94.5. Half the width, 20, goes
    // down: 50 + 20 = 70.
    EXPECT_NEAR(rising.X, 94.5, 1e-4);
    EXPECT_NEAR(rising.Y, 70, 1e-4);
}

}  // namespace
