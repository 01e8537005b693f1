#include <gtest/gtest.h>

#include "render/FigureDrawing.h"
#include "render/MapDisplay.h"
#include "render/Selection.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"

namespace {

constexpr TColor kWhite = 0xFFFFFF, kGreen = 0x00FF00, kBlue = 0xFF0000, kSand = 11460846;

class Display : public testing::Test {
  protected:
    void SetUp() override {
        display.SetImageSize(QSize(400, 300));
        display.SetUpBuffers(32, QSize(400, 300));
        road = map.Style(0, kWhite, kBlue);
        area = map.Style(1, kGreen, kGreen);
        house = map.Style(2, 0x808080, 0x404040);
        // A green band along the top, and a map of 2000 x 2000 so that the view is not refitted.
        map.Polygon(1, area, {{0, 0}, {2000, 0}, {2000, 80}, {0, 80}});
        map.Polygon(1, area, {{1999, 1999}, {2000, 2000}, {1999, 2000}});
        Scale = 1;
        GlobalOffX = GlobalOffY = 0;
    }
    TColor ImageAt(int x, int y) { return display.ImagePicture().GetCanvas().Pixel(x, y); }
    TColor BufferAt(int x, int y) { return display.MapBuffer.GetCanvas().Pixel(x, y); }

    fixture::MapBuilder map;
    MapDisplay display;
    int road = 0, area = 0, house = 0;
};

TEST_F(Display, BuffersFollowTheScreen) {
    const struct {
        QSize screen, buffer, pick;
    } cases[] = {{{800, 600}, {3000, 3000}, {2100, 2000}},
                 {{1920, 1080}, {3000, 3000}, {2920, 2080}},
                 {{2000, 2000}, {3000, 3000}, {3000, 3000}},
                 {{2560, 1440}, {4560, 3000}, {3560, 2440}},
                 {{3840, 2160}, {5840, 4160}, {4840, 3160}}};
    for (const auto& c : cases) {
        display.SetUpBuffers(32, c.screen);
        EXPECT_EQ(QSize(display.MapBuffer.Width(), display.MapBuffer.Height()), c.buffer);
        EXPECT_EQ(DrawWindowWidth, c.buffer.width());
        EXPECT_EQ(DrawWindowHeight, c.buffer.height());
        EXPECT_EQ(QSize(display.PickBuffer.Width(), display.PickBuffer.Height()), c.pick);
    }
}

TEST_F(Display, DrawsLayersInOrderAboveTheirThreshold) {
    map.Polygon(2, house, {{10, 10}, {50, 10}, {50, 50}});
    map.Polyline(0, road, {{0, 100}, {300, 100}}, 8);
    map.Polygon(4, 0, {{20, 20}});
    map.Style(4, 0, 0);
    map.Layer(2).MinScale = 1;  // equal to the scale: not drawn
    display.RenderMap();
    ASSERT_EQ(DrawnFigures.size(), 4u);
    EXPECT_EQ(DrawnFigures[0]->Layer, &map.Layer(0));
    EXPECT_EQ(DrawnFigures[1]->Layer, &map.Layer(1));
    EXPECT_EQ(DrawnFigures[2]->Layer, &map.Layer(1));
    EXPECT_EQ(DrawnFigures[2]->Index, 1);
    EXPECT_EQ(DrawnFigures[3]->Layer, &map.Layer(4));
    EXPECT_EQ(BufferAt(1040, 1020), kGreen);

    map.Layer(2).MinScale = 0.999;
    display.RenderMap();
    ASSERT_EQ(DrawnFigures.size(), 5u);
    EXPECT_EQ(DrawnFigures[3]->Layer, &map.Layer(2));
    EXPECT_EQ(BufferAt(1040, 1020), 0x808080);

    map.Layer(2).Visible = false;
    display.RenderMap();
    for (TFigure* f : DrawnFigures) EXPECT_NE(f->Layer, &map.Layer(2));
}

TEST_F(Display, ShowViewCopiesTheShiftedWindow) {
    map.Polygon(2, house, {{200, 10}, {240, 10}, {240, 50}, {200, 50}});
    display.RenderMap();
    display.ShowView();
    EXPECT_EQ(ImageAt(220, 30), 0x808080);
    EXPECT_EQ(ImageAt(20, 30), kGreen);
    display.ShiftX = 200;  // dragged 200 pixels to the left: column 0 shows buffer column 1200
    display.ShowView();
    EXPECT_EQ(ImageAt(20, 30), 0x808080);
    EXPECT_EQ(ImageAt(20, 30), BufferAt(1220, 1030));
    display.ShiftX = -1200;  // beyond the buffer: the background colour, never garbage
    display.ShowView();
    EXPECT_EQ(ImageAt(10, 10), kSand);
}

TEST_F(Display, SelectionIsPaintedOnTheImageOnly) {
    map.Polygon(2, house, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, "Sad 1");
    map.Polyline(0, road, {{0, 100}, {300, 100}}, 8, "Ulitsa Sad");
    Scale = 1;
    display.RenderMap();
    SelectByName(map.Layer(2), 0);
    display.ShowView();
    EXPECT_EQ(ImageAt(30, 30), kRed);
    EXPECT_EQ(BufferAt(1030, 1030), 0x808080);
    SelectByName(map.Layer(0), 0);
    display.ShowView();
    EXPECT_EQ(ImageAt(30, 30), 0x808080);  // the old highlight is gone
    int red = 0, blue = 0;
    for (int y = 90; y < 110; ++y) {
        red += ImageAt(150, y) == kRed;
        blue += ImageAt(150, y) == kBlue;
    }
    EXPECT_EQ(red, 2);   // 8 / 4
    EXPECT_EQ(blue, 6);  // the rest of the road around it
    ClearSelection();
    display.ShowView();
    EXPECT_EQ(ImageAt(150, 100), kBlue);
}

TEST_F(Display, SixteenBitScreensResolveFillColours) {
    map.Style(2, kSand, kSand);
    display.SetUpBuffers(16, QSize(400, 300));
    // 238, 224, 174 through 5-6-5 and back.
    EXPECT_EQ(map.Layer(2).BrushColors[1].Color, QuantizeColor(kSand, PixelFormat::Rgb565));
    EXPECT_NE(map.Layer(2).BrushColors[1].Color, kSand);
    EXPECT_EQ(map.Layer(2).PenColors[1].Color, kSand);  // pen colours stay as loaded
    map.Polygon(2, 1, {{10, 10}, {50, 10}, {50, 50}, {10, 50}});
    display.RenderMap();
    display.ShowView();
    EXPECT_EQ(ImageAt(30, 30), map.Layer(2).BrushColors[1].Color);
}

TEST_F(Display, EightBitScreensSnapFillColoursToTheHalftonePalette) {
    map.Style(2, kSand, kSand);
    display.SetUpBuffers(8, QSize(400, 300));
    EXPECT_EQ(display.MapBuffer.Format(), PixelFormat::Halftone8);
    const TColor stored = map.Layer(2).BrushColors[1].Color;
    EXPECT_EQ(stored, QuantizeColor(kSand, PixelFormat::Halftone8));
    map.Polygon(2, 1, {{10, 10}, {50, 10}, {50, 50}, {10, 50}});
    display.RenderMap();
    display.ShowView();
    EXPECT_EQ(ImageAt(30, 30), stored);  // what the screen shows is what picking compares with
}

TEST_F(Display, TrueColourScreensKeepTheColours) {
    map.Style(2, kSand, kSand);
    display.SetUpBuffers(24, QSize(400, 300));
    EXPECT_EQ(map.Layer(2).BrushColors[1].Color, kSand);
    display.SetUpBuffers(32, QSize(400, 300));
    EXPECT_EQ(map.Layer(2).BrushColors[1].Color, kSand);
}

TEST_F(Display, RenderClampsTheViewFirst) {
    Scale = 0.01;
    GlobalOffX = -500;
    display.RenderMap();
    EXPECT_DOUBLE_EQ(Scale, 0.2);  // 400 / 2000
    EXPECT_EQ(GlobalOffX, 0);
}

}  // namespace
