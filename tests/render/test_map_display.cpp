/*
 * Checks how a display turns a map into a picture in two steps: RenderMap draws the figures into a
 * buffer larger than the screen and records them, then ShowView copies the visible window to the
 * image and paints the selection there. A changed view or map therefore needs both steps, while a
 * new shift or selection needs ShowView alone. The fixture's builder and display share one map, so
 * figures and styles added in a test count at its next render. The tests also cover buffer sizes,
 * colours at low depths, clamping of the view and the notices sent to an observer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render/MapDisplay.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Selected.h"

using namespace tarvelin;

namespace {

// Red is in the lowest byte: 0xFF0000 is blue, and 11460846 is 0xAEE0EE, that is red 238, green
// 224, blue 174.
constexpr TColor kWhite = 0xFFFFFF, kGreen = 0x00FF00, kBlue = 0xFF0000, kSand = 11460846;

class Display : public testing::Test {
  protected:
    void SetUp() override {
        display.SetMap(map.Shared());
        display.SetImageSize(QSize(400, 300));
        display.SetUpBuffers(32, QSize(400, 300), 96);
        road = map.Style(0, kWhite, kBlue);
        area = map.Style(1, kGreen, kGreen);
        house = map.Style(2, 0x808080, 0x404040);
        // A green band along the top, and a map of 2000 x 2000 so that the view is not refitted.
        map.Polygon(1, area, {{0, 0}, {2000, 0}, {2000, 80}, {0, 80}});
        // At scale 1 its first corner falls on buffer pixel 1000 + 1999 = 2999, the last one, so
        // this small triangle is drawn and counted too.
        map.Polygon(1, area, {{1999, 1999}, {2000, 2000}, {1999, 2000}});
        // With this view map point (x, y) lands on buffer pixel (1000 + x, 1000 + y) and,
        // unshifted, on image pixel (x, y).
        display.SetView({1, 0, 0});
    }
    const FigureRefs& Drawn() const { return display.DrawnFigures(); }
    TColor ImageAt(int x, int y) { return display.ImagePicture().GetCanvas().Pixel(x, y); }
    TColor BufferAt(int x, int y) { return display.MapBuffer().GetCanvas().Pixel(x, y); }

    fixture::MapBuilder map;
    MapDisplay display;
    int road = 0, area = 0, house = 0;
};

// In these cases a buffer side is 3000 for a screen side up to 2000 and the screen plus 2000 for
// the larger ones, as 2560 gives 4560. The pick buffer is the screen plus 1000, but at least 2100
// x 2000: 800 x 600 gives 2100 x 2000.
TEST_F(Display, BuffersFollowTheScreen) {
    const struct {
        QSize screen, buffer, pick;
    } cases[] = {{{800, 600}, {3000, 3000}, {2100, 2000}},
                 {{1920, 1080}, {3000, 3000}, {2920, 2080}},
                 {{2000, 2000}, {3000, 3000}, {3000, 3000}},
                 {{2560, 1440}, {4560, 3000}, {3560, 2440}},
                 {{3840, 2160}, {5840, 4160}, {4840, 3160}}};
    for (const auto& c : cases) {
        display.SetUpBuffers(32, c.screen, 96);
        EXPECT_EQ(QSize(display.MapBuffer().Width(), display.MapBuffer().Height()), c.buffer);
        EXPECT_EQ(QSize(display.PickBuffer().Width(), display.PickBuffer().Height()), c.pick);
    }
}

TEST_F(Display, DrawsLayersInOrderAboveTheirThreshold) {
    map.Polygon(2, house, {{10, 10}, {50, 10}, {50, 50}});
    map.Polyline(0, road, {{0, 100}, {300, 100}}, 8);
    map.Polygon(4, 0, {{20, 20}});
    map.Style(4, 0, 0);
    map.Layer(2).MinScale = 1;  // equal to the scale: not drawn
    display.RenderMap();
    // The road, the two areas from SetUp and the single point of layer 4; the house is held back
    // by its threshold.
    ASSERT_EQ(Drawn().size(), 4u);
    EXPECT_EQ(Drawn()[0]->Layer, &map.Layer(0));
    EXPECT_EQ(Drawn()[1]->Layer, &map.Layer(1));
    EXPECT_EQ(Drawn()[2]->Layer, &map.Layer(1));
    EXPECT_EQ(Drawn()[2]->Index, 1);
    EXPECT_EQ(Drawn()[3]->Layer, &map.Layer(4));
    // Map point (40, 20) lies inside the house's triangle, so the green band showing there proves
    // that the house was not painted.
    EXPECT_EQ(BufferAt(1040, 1020), kGreen);

    map.Layer(2).MinScale = 0.999;
    display.RenderMap();
    ASSERT_EQ(Drawn().size(), 5u);
    EXPECT_EQ(Drawn()[3]->Layer, &map.Layer(2));
    EXPECT_EQ(BufferAt(1040, 1020), 0x808080);

    map.Layer(2).Visible = false;
    display.RenderMap();
    for (const TFigure* f : Drawn()) EXPECT_NE(f->Layer, &map.Layer(2));
}

// One render serves all three shifts: only the window copied out of the buffer moves.
TEST_F(Display, ShowViewCopiesTheShiftedWindow) {
    map.Polygon(2, house, {{200, 10}, {240, 10}, {240, 50}, {200, 50}});
    display.RenderMap();
    display.ShowView();
    EXPECT_EQ(ImageAt(220, 30), 0x808080);
    EXPECT_EQ(ImageAt(20, 30), kGreen);
    display.SetShift(
        {200, 0});  // dragged 200 pixels to the left: column 0 shows buffer column 1200
    display.ShowView();
    EXPECT_EQ(ImageAt(20, 30), 0x808080);
    EXPECT_EQ(ImageAt(20, 30), BufferAt(1220, 1030));
    // Image column 10 would come from buffer column 1000 - 1200 + 10 = -190, which does not exist.
    display.SetShift({-1200, 0});  // beyond the buffer: the background colour, never garbage
    display.ShowView();
    EXPECT_EQ(ImageAt(10, 10), kSand);
}

TEST_F(Display, SelectionIsPaintedOnTheImageOnly) {
    map.Polygon(2, house, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, "Sad 1");
    map.Polyline(0, road, {{0, 100}, {300, 100}}, 8, "Ulitsa Sad");
    display.RenderMap();
    display.SetSelection(fixture::SelectedByName(map.Layer(2), 0));
    display.ShowView();
    EXPECT_EQ(ImageAt(30, 30), kRed);
    // The buffer keeps the house's own colour, which is why a later ShowView can remove the
    // highlight without a new render.
    EXPECT_EQ(BufferAt(1030, 1030), 0x808080);
    display.SetSelection(fixture::SelectedByName(map.Layer(0), 0));
    display.ShowView();
    EXPECT_EQ(ImageAt(30, 30), 0x808080);  // the old highlight is gone
    int red = 0, blue = 0;
    // Twenty rows around the road's centre line at 100 take in its full width of 8 pixels, so red
    // and blue must add up to 8.
    for (int y = 90; y < 110; ++y) {
        red += ImageAt(150, y) == kRed;
        blue += ImageAt(150, y) == kBlue;
    }
    EXPECT_EQ(red, 2);   // 8 / 4
    EXPECT_EQ(blue, 6);  // the rest of the road around it
    display.SetSelection({});
    display.ShowView();
    EXPECT_EQ(ImageAt(150, 100), kBlue);
}

// Below 24 bits a pixel holds fewer colours than the layers name: picking
// compares screen pixels with the fill colours as the format holds them.
TEST_F(Display, FillColoursResolveToTheScreensFormat) {
    // The fixture already gave this layer its house style, so this one has index 1, used by the
    // polygon and by the lookups below.
    map.Style(2, kSand, kSand);
    map.Polygon(2, 1, {{10, 10}, {50, 10}, {50, 50}, {10, 50}});
    const struct {
        int depth;
        TColor resolved;
    } cases[] = {{8, QuantizeColor(kSand, PixelFormat::Halftone8)},
                 {16, QuantizeColor(kSand, PixelFormat::Rgb565)},  // 238, 224, 174 through 5-6-5
                 {24, kSand},
                 {32, kSand}};
    for (const auto& c : cases) {
        display.SetUpBuffers(c.depth, QSize(400, 300), 96);
        const std::vector<TColor> fills = ResolveLayerColors(map.Layer(2), display.Style());
        EXPECT_EQ(fills[1], c.resolved) << c.depth;
        EXPECT_EQ(map.Layer(2).BrushColors[1].Color, kSand) << c.depth;  // the map is not changed
        // Rendered again for each depth, as the buffers have just been set up in another format.
        display.RenderMap();
        display.ShowView();
        // What the screen shows is what picking compares with.
        EXPECT_EQ(ImageAt(30, 30), c.resolved) << c.depth;
        EXPECT_TRUE(IsLayerColor(map.Map(), display.Style(), ImageAt(30, 30))) << c.depth;
    }
    // Makes sure that the 16-bit case tests something: the colour must really change in that
    // format.
    EXPECT_NE(QuantizeColor(kSand, PixelFormat::Rgb565), kSand);
}

TEST_F(Display, RenderClampsTheViewFirst) {
    display.SetView({0.01, -500, 0});
    display.RenderMap();
    // The height would allow 300 / 2000 = 0.15, but the larger ratio is taken, so the map still
    // covers the image's width.
    EXPECT_DOUBLE_EQ(display.CurrentView().Scale, 0.2);  // 400 / 2000
    EXPECT_EQ(display.CurrentView().GlobalOffX, 0);
}

// The observer hears of each real change, by what changed, and of nothing else.
TEST_F(Display, TellsItsObserverOfEachChange) {
    using Change = MapDisplay::Change;
    map.Polygon(2, house, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, "Sad 1");
    std::vector<Change> heard;
    display.SetObserver([&](Change c) { heard.push_back(c); });
    const struct {
        const char* name;
        std::function<void()> step;
        std::vector<Change> told;
    } cases[] = {
        {"the_same_view",
         [&] {
             display.SetView({1, 0, 0});
         },
         {}},
        {"another_view",
         [&] {
             display.SetView({1, 40, 0});
         },
         {Change::View}},
        {"a_render_that_keeps_it", [&] { display.RenderMap(); }, {}},
        {"a_render_that_clamps_it",
         [&] {
             display.SetView({0.01, -500, 0});
             // SetView reports a change of its own; clearing here leaves only what the render's
             // clamping tells.
             heard.clear();
             display.RenderMap();
         },
         {Change::View}},
        {"a_shift",
         [&] {
             display.SetShift({20, -5});
         },
         {Change::Shift}},
        {"the_same_shift",
         [&] {
             display.SetShift({20, -5});
         },
         {}},
        {"showing", [&] { display.ShowView(); }, {}},
        {"a_selection",
         [&] { display.SetSelection(fixture::SelectedByName(map.Layer(2), 0)); },
         {Change::Selection}},
        {"the_same_selection",
         [&] { display.SetSelection(fixture::SelectedByName(map.Layer(2), 0)); },
         {}},
        {"another_map_drops_the_selection",
         [&] { display.SetMap(map.Shared()); },
         {Change::Selection}},
        {"another_map_with_none", [&] { display.SetMap(map.Shared()); }, {}},
    };
    // The steps run in order on one display, each starting from the state the last one left, so
    // the cases cannot be reordered freely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        c.step();
        EXPECT_EQ(heard, c.told);
    }
    // What is told is already in place.
    View seen;
    // Reads the view from inside the callback, so a notice sent before the new view was stored
    // would show the old one.
    display.SetObserver([&](Change) { seen = display.CurrentView(); });
    display.SetView({0.5, 3, 4});
    EXPECT_EQ(seen, (View{0.5, 3, 4}));
}

}  // namespace
