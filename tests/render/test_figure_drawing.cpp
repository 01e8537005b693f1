#include <gtest/gtest.h>

#include "model/LayerBuilder.h"
#include "render/FigureDrawing.h"
#include "render/PatternTile.h"
#include "render/View.h"
#include "resources/Resources.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

class Drawing : public testing::Test {
  protected:
    void SetUp() override {
        style = MakeRenderStyle(32, 96);
        Clear();
    }
    // Drawn at the fixture's view, style and window as they are now.
    bool Draw(const TLayer& layer, int index) {
        return FigureDrawer(view, style, window).DrawFigure(layer, index, buffer.GetCanvas());
    }
    bool Highlight(const TLayer& layer, int index, bool isRoad) {
        return FigureDrawer(view, style, window)
            .DrawHighlight(layer, index, buffer.GetCanvas(), isRoad);
    }
    void Clear() {
        buffer.GetCanvas().SetBrushColor(kWhite);
        buffer.GetCanvas().FillRect(QRect(0, 0, buffer.Width(), buffer.Height()));
    }
    TColor At(int x, int y) const { return buffer.GetCanvas().Pixel(x, y); }

    fixture::MapBuilder map;
    Bitmap buffer{3000, 3000, PixelFormat::Rgb24};
    View view{1, 0, 0};
    RenderStyle style;
    QSize window{3000, 3000};
};

TEST_F(Drawing, PolygonFillsWithBrushAndOutlinesWithPen) {
    const int s = map.Style(2, kGreen, kBlue);
    map.Polygon(2, s, {{10, 10}, {40, 10}, {40, 30}, {10, 30}});
    ASSERT_TRUE(Draw(map.Layer(2), 0));
    EXPECT_EQ(At(1025, 1020), kGreen);
    EXPECT_EQ(At(1010, 1020), kBlue);  // the outline, one pixel
    EXPECT_EQ(At(1011, 1020), kGreen);
    EXPECT_EQ(At(1005, 1020), kWhite);
}

TEST_F(Drawing, AlternateFillLeavesTheOverlapOfASelfCrossingPolygonEmpty) {
    const int s = map.Style(2, kGreen, kGreen);
    // A star-like pentagram: its centre is covered twice.
    map.Polygon(2, s, {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    Draw(map.Layer(2), 0);
    EXPECT_EQ(At(1050, 1050), kWhite);
    EXPECT_EQ(At(1050, 1010), kGreen);
}

// A figure is drawn when its pixel box, its pen's reach included, meets the
// window's pixels 0..2999 on both axes. Buffer = map + 1000.
TEST_F(Drawing, VisibleWhenThePixelBoxReachesTheWindow) {
    const int s = map.Style(2, kGreen, kGreen);
    const struct {
        const char* name;
        std::vector<std::pair<float, float>> points;
        float width;  // a polyline's, 0 for a polygon
        bool visible;
    } cases[] = {
        // A one-pixel pen reaches 2 pixels beyond its points.
        {"left of the window by the pen's reach", {{-1003, 0}, {-1003, 100}}, 0, false},
        {"touching the left column", {{-1002, 0}, {-1002, 100}}, 0, true},
        {"touching the right column", {{2001, 0}, {2001, 100}}, 0, true},
        {"right of the window", {{2002, 0}, {2002, 100}}, 0, false},
        // A 20-wide line reaches 12 pixels.
        {"a wide line just above", {{0, -1013}, {100, -1013}}, 20, false},
        {"a wide line reaching the top row", {{0, -1012}, {100, -1012}}, 20, true},
        {"x inside, y far below", {{100, 9000}, {200, 9000}, {200, 9100}}, 0, false},
        {"y inside, x far to the right", {{9000, 100}, {9100, 100}, {9100, 200}}, 0, false},
        {"corners beyond the window on both axes",
         {{-9000, -9000}, {9000, -9000}, {9000, 9000}, {-9000, 9000}},
         0,
         true},
        {"a line across the window, its ends outside both ways",
         {{-5000, -5000}, {5000, 5000}},
         4,
         true},
        {"no points", {}, 0, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        std::vector<TMyPoint> points;
        for (auto [x, y] : c.points) points.push_back({x, y});
        if (c.width > 0)
            LayerBuilder(map.Layer(2)).Polyline(s, points, c.width, "");
        else
            LayerBuilder(map.Layer(2)).Polygon(s, points, "");
        EXPECT_EQ(Draw(map.Layer(2), static_cast<int>(i)), c.visible) << c.name;
    }
    // The window follows the buffer's size.
    window.setWidth(4560);
    EXPECT_TRUE(Draw(map.Layer(2), 3));
}

TEST_F(Drawing, AnAreaAroundTheWholeWindowFillsIt) {
    const int s = map.Style(1, kGreen, kBlue);
    map.Polygon(1, s, {{-9000, -9000}, {9000, -9000}, {9000, 9000}, {-9000, 9000}});
    ASSERT_TRUE(Draw(map.Layer(1), 0));
    for (int y = 0; y < 3000; y += 97)
        for (int x = 0; x < 3000; x += 89) ASSERT_EQ(At(x, y), kGreen) << x << "," << y;
}

// A label counts by the box it can reach from its anchor: "x" at 10 points
// is 13 pixels high and reaches (1 + 2) x 13 x 3 / 2 = 58 pixels.
TEST_F(Drawing, LabelsAreVisibleByTheirBox) {
    map.Style(2, kGreen, kBlue);
    map.Text(2, 100, 90000, 10, 0, "x");
    map.Text(2, -1058, -1058, 10, 0, "x");
    map.Text(2, -1059, 500, 10, 0, "x");
    EXPECT_FALSE(Draw(map.Layer(2), 0));
    EXPECT_TRUE(Draw(map.Layer(2), 1));
    EXPECT_FALSE(Draw(map.Layer(2), 2));
}

TEST_F(Drawing, PatternTilesAreSeventyMapUnitsFixedToTheSurface) {
    const int s = map.Style(1, kGreen, kGreen, 0);
    const struct {
        double scale;
        int tile;
    } cases[] = {{1, 70}, {0.5, 35}, {2, 140}, {0.3, 21}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        view.Scale = c.scale;
        // Covers buffer pixels -50..500 on both axes at this scale.
        const float lo = static_cast<float>(-1050 / c.scale),
                    hi = static_cast<float>(-500 / c.scale);
        map.Polygon(1, s, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}});
        Clear();
        ASSERT_TRUE(Draw(map.Layer(1), static_cast<int>(i)));
        const QImage tile = StretchedTile(style.Patterns[0], c.tile, QSize(4000, 4000));
        // Every pixel is the tile's pixel at its position modulo the tile:
        // the pattern is fixed to the surface's (0, 0), not to the map.
        int black = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                const TColor want = FromRgb(tile.pixel(x % c.tile, y % c.tile));
                ASSERT_EQ(At(x, y), want) << c.scale << " at " << x << "," << y;
                black += want == 0;
            }
        EXPECT_GT(black, 0);
        EXPECT_EQ(FromRgb(tile.pixel(0, 0)), 0x006400);  // the dark green ground
    }
}

TEST_F(Drawing, PlainFillAfterAPatternedOne) {
    const int hatched = map.Style(1, kGreen, kGreen, 0);
    const int plain = map.Style(1, kBlue, kBlue);
    map.Polygon(1, hatched, {{0, 0}, {500, 0}, {500, 500}});
    map.Polygon(1, plain, {{600, 0}, {900, 0}, {900, 300}, {600, 300}});
    Draw(map.Layer(1), 0);
    Draw(map.Layer(1), 1);
    for (int y = 1001; y < 1300; y += 3)
        for (int x = 1601; x < 1900; x += 3) ASSERT_EQ(At(x, y), kBlue);
}

TEST_F(Drawing, PolylineWidthIsScaledAndRounded) {
    const int s = map.Style(0, kWhite, kBlue);
    map.Polyline(0, s, {{0, 100}, {200, 100}}, 5);
    const struct {
        double scale;
        int width;
    } cases[] = {{1, 5}, {2, 10}, {0.5, 2}, {0.7, 4}};  // 2.5 -> 2, 3.5 -> 4
    for (const auto& c : cases) {
        view.Scale = c.scale;
        Clear();
        Draw(map.Layer(0), 0);
        const int x = 1000 + static_cast<int>(100 * c.scale);
        int width = 0;
        for (int y = 900; y < 1500; ++y) width += At(x, y) == kBlue;
        EXPECT_EQ(width, c.width) << c.scale;
    }
}

TEST_F(Drawing, RoadHighlightIsRedAtAQuarterWidth) {
    const int s = map.Style(0, kWhite, kBlue);
    map.Polyline(0, s, {{10, 100}, {300, 100}}, 3);
    map.Polyline(0, s, {{10, 200}, {300, 200}}, 5);
    view.Scale = 2;  // 3 x 2 / 4 = 1.5 -> 2 pixels; 5 x 2 / 4 = 2.5 -> 2 pixels
    for (int i = 0; i < 2; ++i) {
        Highlight(map.Layer(0), i, true);
        int width = 0;
        for (int y = 0; y < 600; ++y) width += At(300, y) == kRed;
        EXPECT_EQ(width, 2) << i;
        Clear();
    }
}

TEST_F(Drawing, HighlightsInImageCoordinates) {
    const int s = map.Style(2, kGreen, kBlue);
    map.Polygon(2, s, {{10, 10}, {40, 10}, {40, 30}, {10, 30}});
    map.Polyline(2, s, {{100, 50}, {200, 50}}, 9);
    map.Text(2, 5, 5, 10, 0, "x");
    EXPECT_TRUE(Highlight(map.Layer(2), 0, false));
    EXPECT_EQ(At(25, 20), kRed);
    EXPECT_EQ(At(10, 20), kBlue);  // outlined in its own pen colour
    EXPECT_TRUE(Highlight(map.Layer(2), 1, false));
    EXPECT_EQ(At(150, 50), kBlue);  // a non-road polyline: own colour, one pixel
    EXPECT_EQ(At(150, 51), kWhite);
    EXPECT_FALSE(Highlight(map.Layer(2), 2, false));
    // A polygon among the roads is highlighted as a building is.
    Clear();
    EXPECT_TRUE(Highlight(map.Layer(2), 0, true));
    EXPECT_EQ(At(25, 20), kRed);
    EXPECT_EQ(At(10, 20), kBlue);
    // A selected area whose corners all lie beyond the image on both axes.
    map.Polygon(2, s, {{-9000, -9000}, {9000, -9000}, {9000, 9000}, {-9000, 9000}});
    Clear();
    EXPECT_TRUE(Highlight(map.Layer(2), 3, false));
    EXPECT_EQ(At(1500, 1500), kRed);
}

// Style and pattern numbers the layer files may hold but that point nowhere:
// the figure is drawn with the layer's first style, or black without a fill
// where the layer has none, and a missing pattern fills plainly.
TEST_F(Drawing, StylesThatPointNowhereDrawWithoutStopping) {
    const struct {
        const char* name;
        bool layerHasStyles;
        int style;
        int pattern;
        TColor inside, outline;
    } cases[] = {
        {"style beyond the table", true, 99, -1, kGreen, kBlue},
        {"negative style", true, -1, -1, kGreen, kBlue},
        {"no styles at all", false, 0, -1, kWhite, 0},
        {"pattern beyond the patterns", true, 0, 99, kGreen, kBlue},
        {"negative pattern", true, 0, -7, kGreen, kBlue},
    };
    for (const auto& c : cases) {
        fixture::MapBuilder odd;
        if (c.layerHasStyles) odd.Style(2, kGreen, kBlue, c.pattern);
        odd.Polygon(2, c.style, {{10, 10}, {40, 10}, {40, 30}, {10, 30}});
        odd.Polyline(0, c.style, {{10, 50}, {40, 50}}, 1);
        odd.Text(3, 100, 100, 20, 0, "HHHH");
        Clear();
        ASSERT_TRUE(Draw(odd.Layer(2), 0)) << c.name;
        EXPECT_EQ(At(1025, 1020), c.inside) << c.name;
        EXPECT_EQ(At(1010, 1020), c.outline) << c.name;
        EXPECT_TRUE(Draw(odd.Layer(0), 0)) << c.name;
        EXPECT_TRUE(Draw(odd.Layer(3), 0)) << c.name;
        EXPECT_TRUE(Highlight(odd.Layer(2), 0, false)) << c.name;
        EXPECT_TRUE(Highlight(odd.Layer(0), 0, true)) << c.name;
    }
}

// Tiles are made at their scale's size without the giant square a huge
// scale would ask for, and are cut to what a surface can show.
TEST_F(Drawing, PatternTileMatchesQtScalingAndIsCutToTheWindow) {
    const QImage& picture = style.Patterns[0];
    for (int side : {1, 7, 14, 15, 35, 70, 252, 1009}) {
        const QImage want =
            picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(StretchedTile(picture, side, QSize(4000, 4000)), want) << side;
    }
    const QImage huge = StretchedTile(picture, 70000, QSize(3064, 3064));
    EXPECT_EQ(huge.size(), QSize(3064, 3064));
    EXPECT_TRUE(StretchedTile(picture, 0, QSize(10, 10)).isNull());
}

TEST_F(Drawing, LabelsTurnAboutTheirTopLeft) {
    map.Style(3, 0, kBlue);
    map.Text(3, 100, 100, 20, 0, "HHHH");
    map.Text(3, 500, 500, 20, 900, "HHHH");  // turned a quarter counter-clockwise: it rises
    map.Text(3, 900, 900, 0.5f, 0, "HHHH");  // below one point: the default height, still drawn
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Draw(map.Layer(3), i));
    auto inkIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += At(x, y) == kBlue;
        return n;
    };
    // 20 points at 96 dpi: 27 pixels high, to the right of and below (1100, 1100).
    EXPECT_GT(inkIn(QRect(1100, 1100, 80, 30)), 50);
    EXPECT_EQ(inkIn(QRect(1040, 1040, 59, 59)), 0);
    EXPECT_EQ(inkIn(QRect(1100, 1135, 80, 30)), 0);
    // Turned: above and to the right of (1500, 1500).
    EXPECT_GT(inkIn(QRect(1500, 1420, 30, 80)), 50);
    EXPECT_EQ(inkIn(QRect(1500, 1505, 40, 60)), 0);
    EXPECT_GT(inkIn(QRect(1900, 1900, 60, 20)), 10);
    // Labels are drawn with one colour: no smoothing.
    for (int y = 1090; y < 1140; ++y)
        for (int x = 1090; x < 1200; ++x) ASSERT_TRUE(At(x, y) == kBlue || At(x, y) == kWhite);
}

// At a pixel ratio the view stays logical: a building lands on its logical
// place times the ratio, its one-pixel outline is the ratio's whole pixels
// thick, and a road's width and a label's height grow with the ratio.
TEST_F(Drawing, DevicePixelsAtARatio) {
    const int s = map.Style(2, kGreen, kBlue);
    // Near the buffer's top-left corner, so that it stays inside at every ratio.
    map.Polygon(2, s, {{-890, -890}, {-860, -890}, {-860, -870}, {-890, -870}});
    map.Polyline(2, s, {{-1000, -800}, {-800, -800}}, 5);
    const struct {
        double ratio;
        int outline, road;
    } cases[] = {{1, 1, 5}, {1.5, 2, 8}, {2, 2, 10}, {3, 3, 15}};  // 7.5 -> 8
    for (const auto& c : cases) {
        style = MakeRenderStyle(32, 96, c.ratio);
        Clear();
        ASSERT_TRUE(Draw(map.Layer(2), 0)) << c.ratio;
        const int left = static_cast<int>(std::lround(110 * c.ratio));
        const int middle = static_cast<int>(std::lround(120 * c.ratio));
        int outline = 0;
        for (int x = left - 4; x < left + 6; ++x) outline += At(x, middle) == kBlue;
        EXPECT_EQ(outline, c.outline) << c.ratio;
        EXPECT_EQ(At(static_cast<int>(std::lround(125 * c.ratio)), middle), kGreen) << c.ratio;
        Clear();
        Draw(map.Layer(2), 1);
        int road = 0;
        for (int y = 0; y < 3000; ++y) road += At(static_cast<int>(100 * c.ratio), y) == kBlue;
        EXPECT_EQ(road, c.road) << c.ratio;
    }
}

// A label reads as its layer's names read: Windows-1251, or UTF-8 in a
// folder that says so.
TEST(Labels, NamesReadByTheirLayersEncoding) {
    fixture::MapBuilder windows1251, utf8;
    utf8.Map().SetNaming({NameEncoding::Utf8, true});
    windows1251.Text(4, 0, 0, 9, 0, "\xF3\xEB. \xD1\xE0\xE4\xEE\xE2\xE0\xFF");
    utf8.Text(4, 0, 0, 9, 0, "Sendlinger Straße 東京");
    EXPECT_EQ(DisplayName(windows1251.Layer(4), 0), QString::fromUtf8("ул. Садовая"));
    EXPECT_EQ(DisplayName(utf8.Layer(4), 0), QString::fromUtf8("Sendlinger Straße 東京"));
    EXPECT_EQ(DisplayName(utf8.Layer(4), -1), QString());
}

}  // namespace
