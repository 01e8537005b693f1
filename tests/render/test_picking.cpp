#include <gtest/gtest.h>

#include <QCoreApplication>
#include <random>

#include "model/MapLoader.h"
#include "render/MapDisplay.h"
#include "render/Picking.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Selected.h"

using namespace tarvelin;

namespace {

constexpr TColor kHouse = 0x8090A0, kOutline = 0x405060, kRoad = 0xFFFFFF;

class Picking : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, kRoad, kRoad);
        map.Style(2, kHouse, kOutline);
        map.Style(2, kHouse, 0);  // black outline
        map.Style(1, 0x00FF00, 0x00FF00);
        // A green strip along the top, not pickable, and the map's far corner.
        map.Polygon(1, 0, {{0, 0}, {3000, 0}, {3000, 60}, {0, 60}});
        map.Polygon(1, 0, {{2999, 1499}, {3000, 1500}, {2999, 1500}});
    }
    void Show(QSize image) {
        display.SetMap(map.Shared());
        display.SetView({1, 0, 0});
        display.SetImageSize(image);
        display.SetUpBuffers(32, image, 96);
        display.RenderMap();
        display.ShowView();
    }
    PickResult Plain(int x, int y) {
        return PickFigurePlain(display.Scene(), display.PickBuffer(), x, y);
    }
    PickResult Fast(int x, int y) { return display.PickFigure(x, y); }

    fixture::MapBuilder map;
    MapDisplay display;
};

TEST_F(Picking, Cases) {
    map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "A 1");
    map.Polygon(2, 0, {{150, 150}, {260, 150}, {260, 260}, {150, 260}}, "A 2");  // over the first
    map.Polygon(2, 1, {{400, 100}, {500, 100}, {500, 200}, {400, 200}}, "B 1");
    map.Polyline(0, 0, {{0, 300}, {2500, 300}}, 20, "Ulitsa A");
    map.Polygon(2, 0, {{1500, 400}, {1600, 400}, {1600, 500}, {1500, 500}}, "Far 5");
    Show({1800, 900});
    const struct {
        const char* name;
        int x, y;
        bool found;
        int layer, index;
    } cases[] = {
        {"background_or_other_colours_find_nothing", 50, 50, false, 0, 0},
        {"a_building", 120, 120, true, 2, 0},
        {"overlapping_same_colour_gives_the_one_drawn_first", 170, 170, true, 2, 0},
        {"only_the_second_there", 240, 240, true, 2, 1},
        {"its_outline", 100, 150, true, 2, 0},
        {"black_outline_finds_nothing", 400, 150, false, 0, 0},
        {"inside_the_black_outlined_one", 450, 150, true, 2, 2},
        {"a_road", 900, 300, true, 0, 0},
        {"beyond_x_1100_now_found", 1550, 450, true, 2, 3},
    };
    for (const auto& c : cases) {
        const PickResult fast = Fast(c.x, c.y), plain = Plain(c.x, c.y);
        EXPECT_EQ(fast, plain) << c.name;
        EXPECT_EQ(fast.found, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(fast.layer, &map.Layer(c.layer)) << c.name;
        EXPECT_EQ(fast.index, c.index) << c.name;
    }
}

TEST_F(Picking, RedPixelsAreLookedUpInTheSelection) {
    map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "A 1");
    map.Polygon(2, 0, {{150, 150}, {260, 150}, {260, 260}, {150, 260}}, "A 1");
    map.Polygon(2, 0, {{300, 100}, {400, 100}, {400, 200}}, "B 1");
    Show({800, 600});
    display.SetSelection(fixture::SelectedByName(map.Layer(2), 1));
    display.ShowView();
    ASSERT_EQ(display.ImagePicture().GetCanvas().Pixel(170, 170), kRed);
    // The first selected figure, in selection order, whose highlight covers the point.
    EXPECT_EQ(Fast(170, 170), (PickResult{true, &map.Layer(2), 0}));
    EXPECT_EQ(Fast(240, 240), (PickResult{true, &map.Layer(2), 1}));
    EXPECT_EQ(Plain(240, 240), Fast(240, 240));
}

TEST_F(Picking, LayerColours) {
    const RenderStyle style = MakeRenderStyle(32, 96);
    auto is = [&](TColor c) { return IsLayerColor(map.Map(), style, c); };
    EXPECT_TRUE(is(kHouse));
    EXPECT_TRUE(is(kOutline));
    EXPECT_TRUE(is(kRoad));
    EXPECT_FALSE(is(0));         // a black line colour never counts
    EXPECT_FALSE(is(0x00FF00));  // Basis is not looked at
    map.Style(0, 0, 0);          // black as a fill colour does
    EXPECT_TRUE(is(0));
}

// A sought colour equal to the background: the plain search stops at the
// first figure after which the pixel still holds it, covering or not.
TEST_F(Picking, SoughtColourEqualToTheBackground) {
    map.Layer(1).Figures.clear();
    map.Layer(1).Names.clear();
    map.Style(2, 11460846, 11460846);
    map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "A 1");
    map.Polygon(2, 2, {{300, 100}, {400, 100}, {400, 200}, {300, 200}}, "Sand 1");
    map.Polygon(2, 0, {{50, 300}, {60, 300}, {60, 310}}, "C 1");
    Show({800, 600});
    for (QPoint p : {QPoint(350, 150), QPoint(20, 20), QPoint(150, 150)}) {
        const PickResult plain = Plain(p.x(), p.y());
        EXPECT_EQ(Fast(p.x(), p.y()), plain) << p.x();
    }
}

// A click on a building's pixel finds that building at every pixel ratio,
// and the indexed search answers as the plain one does.
TEST_F(Picking, EveryRatioFindsWhatIsUnderThePointer) {
    map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "A 1");
    map.Polygon(2, 1, {{150, 150}, {260, 150}, {260, 260}, {150, 260}}, "A 2");
    map.Polyline(0, 0, {{0, 300}, {700, 300}}, 12, "Ulitsa A");
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        display.SetMap(map.Shared());
        display.SetView({1, 0, 0});
        display.SetImageSize({400, 350});
        display.SetUpBuffers(32, {400, 350}, 96, ratio);
        display.RenderMap();
        display.ShowView();
        EXPECT_EQ(display.PickFigure(120, 120), (PickResult{true, &map.Layer(2), 0})) << ratio;
        EXPECT_EQ(display.PickFigure(230, 230), (PickResult{true, &map.Layer(2), 1})) << ratio;
        EXPECT_EQ(display.PickFigure(350, 300), (PickResult{true, &map.Layer(0), 0})) << ratio;
        EXPECT_FALSE(display.PickFigure(50, 50).found) << ratio;
        const QSize device = display.DeviceImageSize();
        const int step = static_cast<int>(61 * ratio);  // the plain search clears a big buffer
        for (int y = 5; y < device.height(); y += step)
            for (int x = 3; x < device.width(); x += step) {
                FastPicker fresh;
                ASSERT_EQ(fresh.Pick(display.Scene(), display.PickBuffer(), x, y),
                          PickFigurePlain(display.Scene(), display.PickBuffer(), x, y))
                    << ratio << " at " << x << "," << y;
            }
    }
}

// A large turned label is drawn with pixels that blend its colour into what
// lies under it. A click on such a pixel whose blend happens to equal a
// layer's colour finds the label in the plain search: the indexed one must
// find it too, in either buffer format.
TEST_F(Picking, BlendedLabelPixelsFindWhatThePlainSearchFinds) {
    map.Layer(1).Figures.clear();
    map.Layer(1).Names.clear();
    map.Text(0, 40, 40, 180, 430, "Ulitsa Dlinnaya");
    for (const int depth : {8, 16, 32}) {
        display.SetMap(map.Shared());
        display.SetView({0.7, 0, 0});
        display.SetImageSize({700, 500});
        display.SetUpBuffers(depth, {700, 500}, 96);
        display.RenderMap();
        display.ShowView();
        const Canvas& shown = display.ImagePicture().GetCanvas();
        const TColor ground =
            QuantizeColor(display.Style().BackgroundColor, display.MapBuffer().Format());
        const TColor ink = QuantizeColor(kRoad, display.MapBuffer().Format());
        std::vector<QPoint> blended;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 700; ++x)
                if (const TColor c = shown.Pixel(x, y); c != ground && c != ink)
                    blended.emplace_back(x, y);
        ASSERT_FALSE(blended.empty()) << depth << ": the label has no blended pixel to click";
        // The blend at one of them becomes a building colour, so that a click there is looked up.
        const TColor sought = shown.Pixel(blended.front().x(), blended.front().y());
        map.Style(2, static_cast<int>(sought), static_cast<int>(sought));
        int labelFound = 0;
        for (const QPoint p : blended) {
            const PickResult plain = Plain(p.x(), p.y());
            ASSERT_EQ(Fast(p.x(), p.y()), plain) << depth << " at " << p.x() << "," << p.y();
            labelFound += plain.found;
        }
        EXPECT_GT(labelFound, 0) << depth;
    }
}

TEST(PickingDifferential, SampleCityRandomClicks) {
    const std::string folder = (QCoreApplication::applicationDirPath() + "/Tarvelin").toStdString();
    if (!std::filesystem::exists(folder + "/Homes.lyr"))
        GTEST_SKIP() << "no sample city in " << folder;
    MapLoad load = LoadMap(folder, nullptr);
    ASSERT_FALSE(load.Report.LoadError);
    MapDisplay display;
    display.SetMap(std::make_shared<const TownMap>(std::move(load.Map)));
    const QSize image(1600, 1000);
    display.SetImageSize(image);
    display.SetUpBuffers(32, image, 96);
    std::mt19937 random(7);
    const struct {
        double scale;
        int x, y;
    } views[] = {{0, 0, 0}, {1, 800, 600}, {2.2, 3000, 2500}, {0.7, 500, 900}, {3.6, 7000, 4000}};
    int found = 0, total = 0;
    for (const auto& v : views) {
        display.SetView({v.scale, v.x, v.y});
        if (v.scale == 0) display.SetView(FitWholeMap(display.CurrentView(), display.Map(), image));
        display.RenderMap();
        display.ShowView();
        for (int k = 0; k < 600; ++k) {
            const int x = static_cast<int>(random() % image.width()),
                      y = static_cast<int>(random() % image.height());
            const PickResult plain = PickFigurePlain(display.Scene(), display.PickBuffer(), x, y);
            const PickResult fast = display.PickFigure(x, y);
            ASSERT_EQ(fast, plain) << "view " << v.scale << " at " << x << "," << y;
            found += plain.found;
            ++total;
        }
    }
    EXPECT_GT(found, total / 4);  // most clicks land on a road or a building
}

}  // namespace
