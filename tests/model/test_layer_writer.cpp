/*
 * Writes a layer to its files, loads them again and expects the same layer back, then checks that
 * the writer throws for names and style lists the files could not give back unchanged. Writer and
 * loader are tested against each other here, so a change of format has to reach both.
 */
#include <gtest/gtest.h>

#include "model/LayerWriter.h"
#include "model/LoadLayer.h"
#include "model/TownMap.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

namespace {

TEST(LayerWriter, RoundTripsThroughTheLoader) {
    TLayer layer;
    layer.Name = "Homes";
    layer.Visible = false;
    layer.MinScale = 0.5;
    layer.BrushColors = {{0xFFFFFF}, {11460846}};
    layer.PenColors = {{0}, {255}};
    layer.PatternIndexes = {{-1}, {0}};
    // These fractions are exact in a 32-bit float, so the values read back can be compared for
    // equality.
    const std::vector<TMyPoint> corners = {{1.25f, -3}, {4, 5.5f}}, ends = {{7, 8}};
    TPoligon polygon;
    polygon.Style = 1;
    polygon.Points = corners;
    layer.AddFigure(polygon);
    TPoliline line;
    line.Points = ends;
    line.Width = 2.5f;
    layer.AddFigure(line);
    TText text;
    text.X = 1;
    text.Y = 2;
    text.Size = 3;
    text.Angle = -900;
    layer.AddFigure(text);
    layer.Names = {"\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12", " ", ""};

    fixture::TempDir dir;
    WriteLayerFiles(layer, dir.path());
    TLayer back;
    // The loader finds the two files by the layer's name, so it has to be set before the load.
    back.Name = "Homes";
    MapBounds bounds;
    ASSERT_TRUE(LoadLayer(back, bounds, dir.path()));
    EXPECT_EQ(back.Visible, false);
    EXPECT_EQ(back.MinScale, 0.5);
    EXPECT_EQ(back.PatternIndexes[1].Color, 0);
    EXPECT_EQ(back.BrushColors[1].Color, 11460846);
    EXPECT_EQ(back.Names, layer.Names);
    ASSERT_EQ(back.Figures.size(), 3u);
    const auto& p = static_cast<const TPoligon&>(*back.Figures[0]);
    EXPECT_EQ(p.Style, 1);
    EXPECT_EQ(p.Points[0].X, 1.25f);
    EXPECT_EQ(p.Points[1].Y, 5.5f);
    EXPECT_EQ(static_cast<const TPoliline&>(*back.Figures[1]).Width, 2.5f);
    EXPECT_EQ(static_cast<const TText&>(*back.Figures[2]).Angle, -900);
    // Comparing the serialized geometry also takes in fields not checked one by one, such as the
    // text's place and size.
    EXPECT_EQ(SerializeLayerGeometry(back), SerializeLayerGeometry(layer));
}

TEST(LayerWriter, RefusesWhatTheFormatCannotHold) {
    TLayer layer;
    layer.Name = "Roads";
    layer.AddFigure(TPoligon());
    // Names are stored one to a line, so a line end inside one would come back as two names.
    layer.Names = {"two\r\nlines"};
    EXPECT_THROW(SerializeLayerNames(layer), LayerWriteError);
    // The length 10 is given because a string built from the literal alone would stop at the NUL.
    layer.Names = {std::string("nul\0inside", 10)};
    EXPECT_THROW(SerializeLayerNames(layer), LayerWriteError);
    layer.BrushColors = {{1}};
    EXPECT_THROW(SerializeLayerGeometry(layer), LayerWriteError);  // style lists of unequal length
}

}  // namespace
