/*
 * Checks the bounds, centre, ownership and style rules of map figures and their layer.
 * Parameterised rows feed the same points to a polygon and a polyline and compare the rounded
 * rectangles and centres. The remaining tests cover figures that have no bounds, the back link and
 * index a layer gives its figures, and the style lists it holds side by side.
 */
#include <gtest/gtest.h>

#include "model/Entities.h"

using namespace tarvelin;

namespace {

// bounds reads smallest x, smallest y, largest x, largest y, each rounded to an integer with
// halves going to the even neighbour.
struct BoundsCase {
    const char* name;
    std::vector<TMyPoint> points;
    TMapRect bounds;
    TMapPoint centre;
};

class Bounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(Bounds, RoundedRectangleAndCentre) {
    const BoundsCase& c = GetParam();
    TPoligon polygon;
    polygon.Points = c.points;
    EXPECT_EQ(polygon.GetBounds(), c.bounds);
    EXPECT_EQ(polygon.GetCenter(), c.centre);
    // A polyline inherits both.
    TPoliline line;
    line.Points = c.points;
    EXPECT_EQ(line.GetBounds(), c.bounds);
    EXPECT_EQ(line.GetCenter(), c.centre);
}

// The centre is the low edge plus half the extent, halves to even. From -3 to 0 the extent 3 gives
// 1.5, so 2, and -3 + 2 = -1; rounding the midpoint -1.5 itself would give -2.
INSTANTIATE_TEST_SUITE_P(
    Figures, Bounds,
    testing::Values(
        BoundsCase{"single_point_halves_to_even", {{2.5f, -0.5f}}, {2, 0, 2, 0}, {2, 0}},
        BoundsCase{"two_points", {{0.5f, 0.5f}, {2.5f, 1.5f}}, {0, 0, 2, 2}, {1, 1}},
        BoundsCase{"width_3_adds_2_width_5_adds_2", {{0, 0}, {3, 5}}, {0, 0, 3, 5}, {2, 2}},
        BoundsCase{"offset_square", {{13, 10}, {10, 13}}, {10, 10, 13, 13}, {12, 12}},
        BoundsCase{"negative_half_rounds_to_even", {{-3, 0}, {0, -3}}, {-3, -3, 0, 0}, {-1, -1}},
        BoundsCase{"order_does_not_matter", {{5, 1}, {-2, 7}, {3, -4}}, {-2, -4, 5, 7}, {2, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Figure, WithoutPointsHasNoBounds) {
    TPoligon empty;
    EXPECT_THROW(empty.GetBounds(), ListIndexError);
    EXPECT_THROW(empty.GetCenter(), ListIndexError);
}

TEST(Figure, TextHasNoBoundsAndStyleZero) {
    TText text;
    EXPECT_THROW(text.GetBounds(), AbstractMethodError);
    EXPECT_THROW(text.GetCenter(), AbstractMethodError);
    EXPECT_EQ(text.Style, 0);
    EXPECT_EQ(text.Kind, KindText);
}

TEST(Layer, AddFigureSetsOwnerAndIndex) {
    TLayer layer;
    EXPECT_FALSE(layer.Visible);
    EXPECT_EQ(layer.MinScale, 0);
    auto& a = layer.AddFigure(TPoligon());
    auto& b = layer.AddFigure(TText());
    EXPECT_EQ(a.Index, 0);
    EXPECT_EQ(b.Index, 1);
    EXPECT_EQ(a.Layer, &layer);
    EXPECT_EQ(b.Layer, &layer);
    EXPECT_EQ(layer.Figures[1]->Kind, KindText);
}

TEST(Layer, StyleColorReadsAndRewritesTheEntry) {
    TLayer layer;
    layer.BrushColors.push_back({11460846});
    EXPECT_EQ(layer.GetStyleColor(layer.BrushColors[0]), 11460846);
    layer.SetStyleColor(layer.BrushColors[0], 255);
    EXPECT_EQ(layer.BrushColors[0].Color, 255);
}

TEST(Layer, StyleCountIsTheShortestStyleList) {
    TLayer layer;
    layer.BrushColors.resize(3);
    layer.PenColors.resize(3);
    layer.PatternIndexes.resize(3);
    EXPECT_EQ(layer.StyleCount(), 3u);
    // One list at a time is cut to 2 and restored to 3, so that each in turn is the shortest and a
    // count taken from a single list would fail.
    for (auto* list : {&layer.BrushColors, &layer.PenColors, &layer.PatternIndexes}) {
        list->resize(2);
        EXPECT_EQ(layer.StyleCount(), 2u);
        list->resize(3);
    }
}

}  // namespace
