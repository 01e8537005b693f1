/*
 * Checks how a layer stores a mix of figure kinds: addresses stay fixed while the list grows, each
 * figure keeps its kind, index and own fields, and an added figure's points are independent of the
 * caller's. AddMixed fills the layers with a repeating pattern whose numbers can be worked out
 * again from the position, which the checks rely on. Indexing is tested both with at(), which
 * throws, and with the unchecked operator.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/Entities.h"
#include "tests/support/Contracts.h"

using namespace tarvelin;

namespace {

// Adds `count` figures, cycling through the three kinds.
void AddMixed(TLayer& layer, int count) {
    const std::vector<TMyPoint> points = {{1, 2}, {3, 4}};
    for (int i = 0; i < count; ++i) {
        // The loop number goes into a different field per kind (style, width or angle), so a
        // figure mixed up with its neighbour shows. It starts again at 0 on each call, unlike the
        // figure's index in the layer.
        if (i % 3 == 0) {
            TPoligon p;
            p.Style = i;
            p.Points = points;
            layer.AddFigure(p);
        } else if (i % 3 == 1) {
            TPoliline l;
            l.Width = static_cast<float>(i);
            l.Points = points;
            layer.AddFigure(l);
        } else {
            TText t;
            t.Angle = i;
            layer.AddFigure(t);
        }
    }
}

TEST(FigureList, FiguresStayWhereTheyAreAsMoreAreAdded) {
    TLayer layer;
    AddMixed(layer, 10);
    // Raw addresses are noted before 20000 more figures come. AddFigure returns a reference into
    // the layer, which would dangle if a figure moved.
    std::vector<const TFigure*> early;
    for (const auto& f : layer.Figures) early.push_back(f.get());
    AddMixed(layer, 20000);
    for (size_t i = 0; i < early.size(); ++i) EXPECT_EQ(layer.Figures[i].get(), early[i]) << i;
    ASSERT_EQ(layer.Figures.size(), 20010u);
}

TEST(FigureList, EachFigureKeepsItsKindIndexAndFields) {
    TLayer layer;
    AddMixed(layer, 9000);  // beyond two blocks of slots
    size_t i = 0;
    for (const auto& f : layer.Figures) {
        ASSERT_EQ(f->Index, static_cast<int32_t>(i));
        ASSERT_EQ(f->Layer, &layer);
        const int at = static_cast<int>(i % 9000);
        // A static_cast is not checked at run time, so the stored kind has to decide the cast.
        // Positions 0, 1 and 2 are polygon, polyline and text, and so on by threes.
        switch (f->Kind) {
            case KindPolygon:
                ASSERT_EQ(at % 3, 0);
                EXPECT_EQ(f->Style, at);
                EXPECT_EQ(static_cast<const TPoligon&>(*f).Points[1].Y, 4);
                break;
            case KindPolyline:
                ASSERT_EQ(at % 3, 1);
                EXPECT_EQ(static_cast<const TPoliline&>(*f).Width, static_cast<float>(at));
                EXPECT_EQ(static_cast<const TPoliline&>(*f).Points[0].X, 1);
                break;
            default:
                ASSERT_EQ(f->Kind, KindText);
                EXPECT_EQ(static_cast<const TText&>(*f).Angle, at);
        }
        ++i;
    }
    EXPECT_EQ(i, 9000u);
}

TEST(FigureList, AtChecksTheIndex) {
    TLayer layer;
    AddMixed(layer, 2);
    const TLayer& shown = layer;
    EXPECT_EQ(shown.Figures.at(1)->Kind, KindPolyline);
    EXPECT_THROW(shown.Figures.at(2), std::out_of_range);
    layer.Figures.clear();
    EXPECT_TRUE(layer.Figures.empty());
    EXPECT_THROW(layer.Figures.at(0), std::out_of_range);
}

TEST(FigureList, AddedFiguresHoldTheirOwnPoints) {
    TLayer layer;
    std::vector<TMyPoint> corners = {{1, 1}, {5, 1}, {5, 4}};
    TPoligon outside;
    outside.Points = corners;
    const TPoligon& added = layer.AddFigure(outside);
    // Three new values fit the vector's present storage and overwrite it in place, so points
    // shared with the layer would change with them.
    corners.assign(3, TMyPoint{-9, -9});
    EXPECT_NE(added.Points.data(), corners.data());
    EXPECT_EQ(added.GetBounds(), (TMapRect{1, 1, 5, 4}));
    // Through the base, Kind picks the polygon's bounds; a text has none.
    EXPECT_EQ(layer.Figures[0]->GetCenter(), (TMapPoint{3, 3}));
    const TFigure& text = layer.AddFigure(TText());
    EXPECT_THROW(text.GetBounds(), AbstractMethodError);
}

// Unlike at(), the operator does not check the index: a debug build does.
TEST(FigureList, AnIndexBeyondTheListBreaksTheContract) {
    TLayer layer;
    AddMixed(layer, 2);
    EXPECT_CONTRACT_BREACH((void)layer.Figures[2]);
}

}  // namespace
