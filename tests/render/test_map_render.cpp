// The whole-map render as a pure function: the same inputs give the same
// pixels, whatever else was rendered before or in between.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "model/MapLoader.h"
#include "render/BandRender.h"
#include "render/MapRender.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

namespace {

// A small map of its own: a patterned area, houses, a road and a label.
void BuildTown(fixture::MapBuilder& map, float shift) {
    map.Style(0, 0xFFFFFF, 0xC0C0C0);
    map.Style(1, 0x46A046, 0x306030, 0);
    map.Style(2, 0xA2BACC, 0x6A809A);
    map.Style(3, 0, 0x303030);
    map.Polyline(0, 0, {{0, 400 + shift}, {1800, 380 + shift}}, 12, "Улица");
    map.Polygon(1, 0, {{100, 100}, {700 + shift, 120}, {650, 300}, {120, 280}});
    for (int i = 0; i < 12; ++i) {
        const float x = 60 + i * 140 + shift;
        map.Polygon(2, 0, {{x, 450}, {x + 90, 450}, {x + 90, 520}, {x, 520}}, "Дом");
        map.Text(3, x + 10, 460, 12, i * 150, std::to_string(i + 1));
    }
}

QImage Render(const fixture::MapBuilder& map, const View& view, const RenderStyle& style,
              DrawnMap* drawn = nullptr) {
    Bitmap buffer(3000, 3000, style.Format);
    const DrawnMap d = RenderMap(map.Map(), view, style, buffer);
    if (drawn) *drawn = d;
    return buffer.Image().copy();
}

TEST(MapRender, TwoMapsAndTwoViewsInterleavedDrawAsAlone) {
    fixture::MapBuilder first, second;
    BuildTown(first, 0);
    BuildTown(second, 37);
    const RenderStyle style = MakeRenderStyle(32, 96);
    const RenderStyle reduced = MakeRenderStyle(16, 96);
    const View near{1.4, 30, 200}, far{0.45, 0, 0};
    const QImage firstNear = Render(first, near, style);
    const QImage secondFar = Render(second, far, reduced);
    // Each render's pixels differ from the other's, so the comparison below means something.
    ASSERT_NE(firstNear, Render(first, far, style));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Render(second, far, reduced), secondFar) << round;
        EXPECT_EQ(Render(first, near, style), firstNear) << round;
    }
}

TEST(MapRender, RecordsWhatItDrewInDrawingOrder) {
    fixture::MapBuilder map;
    BuildTown(map, 0);
    DrawnMap drawn;
    Render(map, {1, 0, 0}, MakeRenderStyle(32, 96), &drawn);
    ASSERT_EQ(drawn.DrawnFigures.size(), drawn.DrawnBoxes.size());
    ASSERT_EQ(drawn.DrawnFigures.size(), 26u);
    // Roads, then the basis, the houses, the numbers: each in file order.
    EXPECT_EQ(drawn.DrawnFigures.front()->Layer, &map.Layer(0));
    EXPECT_EQ(drawn.DrawnFigures[1]->Layer, &map.Layer(1));
    for (size_t i = 2; i < 14; ++i) EXPECT_EQ(drawn.DrawnFigures[i]->Index, int(i) - 2);
    EXPECT_EQ(drawn.DrawnFigures.back()->Layer, &map.Layer(3));
}

}  // namespace

namespace {

// At a pixel ratio the view stays in logical pixels: the same figures are
// drawn over the same area, every one twice as large in device pixels at a
// ratio of 2.
TEST(MapRender, DevicePixelBoxesScaleWithTheRatio) {
    fixture::MapBuilder map;
    BuildTown(map, 0);
    map.Polygon(2, 0, {{-400, -300}, {3000, -300}, {3000, 2900}},
                "Большой");  // reaches past the buffer
    const RenderStyle one = MakeRenderStyle(32, 96, 1), two = MakeRenderStyle(32, 96, 2);
    for (const View& view : {View{1.4, 30, 200}, View{0.45, 0, 0}, View{3.6, 900, 1500}}) {
        Bitmap small(3000, 3000, one.Format), large(6000, 6000, two.Format);
        const DrawnMap a = RenderMap(map.Map(), view, one, small);
        const DrawnMap b = RenderMap(map.Map(), view, two, large);
        ASSERT_EQ(a.DrawnFigures, b.DrawnFigures) << view.Scale;
        for (size_t i = 0; i < a.DrawnBoxes.size(); ++i) {
            const PixelBox& p = a.DrawnBoxes[i];
            const PixelBox& q = b.DrawnBoxes[i];
            EXPECT_LE(std::abs(q.left - 2 * p.left), 1) << view.Scale << " figure " << i;
            EXPECT_LE(std::abs(q.top - 2 * p.top), 1) << view.Scale << " figure " << i;
            EXPECT_LE(std::abs(q.right - 2 * p.right), 1) << view.Scale << " figure " << i;
            EXPECT_LE(std::abs(q.bottom - 2 * p.bottom), 1) << view.Scale << " figure " << i;
        }
        // A building's middle shows its own colour at both ratios.
        const TPoligon& house = static_cast<const TPoligon&>(*map.Layer(2).Figures[3]);
        const TMapPoint c = house.GetCenter();
        const int x = view.MapToBufferX(c.X), y = view.MapToBufferY(c.Y);
        if (x > 0 && y > 0 && x < 3000 && y < 3000) {
            EXPECT_EQ(small.GetCanvas().Pixel(x, y), large.GetCanvas().Pixel(2 * x, 2 * y));
        }
    }
}

}  // namespace

namespace {

std::string SampleCityFolder() {
    return (QCoreApplication::applicationDirPath() + "/Tarvelin").toStdString();
}

// Somewhere on the map or a little beside it, at a scale the zoom tools reach.
View RandomView(std::mt19937& random, const TownMap& map) {
    std::uniform_real_distribution<double> scale(0.05, 3.6), at(-0.2, 1.1);
    View view{scale(random), 0, 0};
    view.GlobalOffX = static_cast<int32_t>(at(random) * map.MapMaxX * view.Scale);
    view.GlobalOffY = static_cast<int32_t>(at(random) * map.MapMaxY * view.Scale);
    return view;
}

// The index only spares looking at figures that cannot reach the buffer:
// over random views of the sample city, the pixels and what was drawn are
// those of the render that looks at every figure.
TEST(MapRender, TheIndexChangesNothingDrawn) {
    const std::string folder = SampleCityFolder();
    if (!std::filesystem::exists(folder + "/Homes.lyr"))
        GTEST_SKIP() << "no sample city in " << folder;
    const MapLoad load = LoadMap(folder, nullptr);
    const FigureIndex index(load.Map);
    std::mt19937 random(11);
    for (double ratio : {1.0, 2.0}) {
        const RenderStyle style = MakeRenderStyle(32, 96, ratio);
        const QSize window(static_cast<int>(1400 * ratio), static_cast<int>(1200 * ratio));
        Bitmap all(window.width(), window.height(), style.Format),
            some(window.width(), window.height(), style.Format);
        for (int k = 0; k < 12; ++k) {
            const View view = RandomView(random, load.Map);
            const DrawnMap a = RenderMap(load.Map, view, style, all);
            const DrawnMap b = RenderMap(load.Map, view, style, some, &index);
            ASSERT_EQ(a.DrawnFigures, b.DrawnFigures) << view.Scale;
            ASSERT_EQ(all.Image(), some.Image()) << view.Scale;
            // Everything recorded reaches the buffer.
            for (const PixelBox& box : b.DrawnBoxes)
                ASSERT_TRUE(box.right >= 0 && box.bottom >= 0 && box.left < window.width() &&
                            box.top < window.height());
        }
    }
}

// Bands on several threads draw the pixels of the one-thread render and
// record the same figures, in the same order, with the same boxes; so does
// the one band of a machine of one core, drawn on the caller's thread.
TEST(MapRender, BandsDrawWhatOneThreadDraws) {
    const std::string folder = SampleCityFolder();
    if (!std::filesystem::exists(folder + "/Homes.lyr"))
        GTEST_SKIP() << "no sample city in " << folder;
    const MapLoad load = LoadMap(folder, nullptr);
    const FigureIndex index(load.Map);
    for (unsigned helpers : {4u, 0u}) {
        SCOPED_TRACE(testing::Message() << helpers << " helpers");
        WorkerPool pool(helpers);
        BandRenderer bands(pool);
        std::mt19937 random(23);
        int mostBands = 0;
        const struct {
            int depth;
            double ratio;
        } screens[] = {{32, 1}, {32, 2}, {16, 1}};
        for (const auto& screen : screens) {
            const double ratio = screen.ratio;
            const RenderStyle style = MakeRenderStyle(screen.depth, 96, ratio);
            const QSize window(static_cast<int>(1400 * ratio), static_cast<int>(1200 * ratio));
            Bitmap one(window.width(), window.height(), style.Format),
                banded(window.width(), window.height(), style.Format);
            for (int k = 0; k < 10; ++k) {
                // The first shows the whole city, filling the buffer: every band has work.
                const View view = k == 0 ? View{0.35, 1000, 1000} : RandomView(random, load.Map);
                const DrawnMap a = RenderMap(load.Map, view, style, one, &index);
                const DrawnMap b = bands.Render(load.Map, view, style, banded, &index);
                ASSERT_EQ(a.DrawnFigures, b.DrawnFigures) << view.Scale;
                ASSERT_EQ(a.DrawnBoxes.size(), b.DrawnBoxes.size());
                for (size_t i = 0; i < a.DrawnBoxes.size(); ++i) {
                    const PixelBox &p = a.DrawnBoxes[i], &q = b.DrawnBoxes[i];
                    ASSERT_TRUE(p.left == q.left && p.top == q.top && p.right == q.right &&
                                p.bottom == q.bottom)
                        << view.Scale << " figure " << i;
                }
                ASSERT_EQ(one.Image(), banded.Image()) << view.Scale;
                mostBands = std::max(mostBands, bands.BandsUsed());
                // A part painted alone holds the pixels of the whole, and records the same.
                const QRect part(window.width() / 3, window.height() / 4, window.width() / 2,
                                 window.height() / 3);
                Bitmap cut(window.width(), window.height(), style.Format);
                const DrawnMap c = bands.Render(load.Map, view, style, cut, &index, part);
                ASSERT_EQ(a.DrawnFigures, c.DrawnFigures) << view.Scale;
                ASSERT_EQ(cut.Image().copy(part), one.Image().copy(part)) << view.Scale;
            }
        }
        // The whole city is worth several bands where there are helpers to draw them.
        if (helpers > 0) {
            EXPECT_GT(mostBands, 1);
        }
    }
}

// What the bands keep of labels for the next render depends on the last two
// views alone, not on the session before them: a long session of ever new
// scales keeps no more than its last views need.
TEST(MapRender, BandsKeepTheLabelsOfTheLastRendersOnly) {
    const std::string folder = SampleCityFolder();
    if (!std::filesystem::exists(folder + "/Homes.lyr"))
        GTEST_SKIP() << "no sample city in " << folder;
    const MapLoad load = LoadMap(folder, nullptr);
    const FigureIndex index(load.Map);
    const RenderStyle style = MakeRenderStyle(32, 96);
    const QSize window(1600, 1400);
    const View street{2.2, 3000, 2500};
    auto keptAfter = [&](int earlierViews) {
        WorkerPool pool(3);
        BandRenderer bands(pool);
        Bitmap target(window.width(), window.height(), style.Format);
        std::mt19937 random(5);
        for (int k = 0; k < earlierViews; ++k)
            bands.Render(load.Map, RandomView(random, load.Map), style, target, &index);
        bands.Render(load.Map, street, style, target, &index);
        bands.Render(load.Map, street, style, target, &index);
        return bands.LabelBytes();
    };
    const int64_t fresh = keptAfter(0);
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(keptAfter(25), fresh);
}

}  // namespace

// A large area seen from its middle at the largest scale: its corners lie
// beyond the buffer on both axes, and it is drawn, recorded and pickable.
TEST(MapRender, ALargeAreaSeenFromItsMiddleIsDrawn) {
    fixture::MapBuilder map;
    map.Style(1, 0x46A046, 0x306030);
    map.Polygon(1, 0, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    const RenderStyle style = MakeRenderStyle(32, 96);
    const View middle{kLargestScale, static_cast<int32_t>(5000 * kLargestScale) - 500,
                      static_cast<int32_t>(5000 * kLargestScale) - 400};
    DrawnMap drawn;
    const QImage image = Render(map, middle, style, &drawn);
    ASSERT_EQ(drawn.DrawnFigures.size(), 1u);
    EXPECT_EQ(drawn.DrawnFigures[0]->Layer, &map.Layer(1));
    for (int y = 0; y < 3000; y += 111)
        for (int x = 0; x < 3000; x += 97)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0x46A046u) << x << "," << y;
}
