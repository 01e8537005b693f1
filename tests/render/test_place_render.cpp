/*
 * Draws a small map's places into a bitmap and checks the returned list against the pixels: which
 * symbols and names appear, what overlaps what, and which place lies at a pixel. The fixture
 * paints the map layers first and the places over them, and gets back one entry per drawn place,
 * holding its index and its symbol and name rectangles in buffer pixels. Tests turn map points
 * into buffer pixels through the same view they rendered with. The last test goes through the
 * display instead, where a map, buffers, a view and a render come before pixels can be asked
 * about.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Cp1251.h"
#include "render/MapDisplay.h"
#include "render/MapRender.h"
#include "render/PlaceRender.h"
#include "render/PlaceSymbols.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

namespace {

constexpr TColor kWhite = 0xFFFFFF;

class PlaceRender : public testing::Test {
  protected:
    // One ground polygon lies under the places, and the places' layer gets a minimum scale of 0.6,
    // so views at scale 1 show them.
    void SetUp() override {
        map.Style(1, 0xD0E0E0, 0xD0E0E0);
        map.Polygon(1, 0, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
        map.Map().Places().Layer.MinScale = 0.6;
    }
    // Renders as the map display does: the five layers, then the places.
    std::vector<DrawnPlace> Render(const View& view, Bitmap& target) {
        // The map has to come first: it repaints the target, so one bitmap can serve several
        // renders, and places drawn earlier would be covered.
        RenderMap(map.Map(), view, style, target);
        return DrawPlaces(map.Map().Places(), view, style, target);
    }
    // The rectangles in DrawnPlace are in buffer pixels, which differ from map units even at scale
    // 1, so expected positions go through the view.
    static QPoint Centre(const View& v, float x, float y) {
        return {v.MapToBufferX(x), v.MapToBufferY(y)};
    }

    fixture::MapBuilder map;
    // Render reads this member, so a test that assigns another style changes its later renders
    // too.
    RenderStyle style = MakeRenderStyle(32, 96);
    Bitmap buffer{3000, 3000, PixelFormat::Rgb24};
};

TEST_F(PlaceRender, ASymbolOfItsKindAtItsPointFromTheLayersScaleOn) {
    const int pharmacy = map.Place("pharmacy", 100, 100, cp1251::FromUtf8("Ригла"));
    const View view{1, 0, 0};
    const std::vector<DrawnPlace> drawn = Render(view, buffer);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].index, pharmacy);
    const QPoint c = Centre(view, 100, 100);
    EXPECT_TRUE(drawn[0].symbol.contains(c));
    const Canvas& canvas = buffer.GetCanvas();
    // The cross is white in the middle, the disc beside it the kind's colour.
    EXPECT_EQ(canvas.Pixel(c.x(), c.y()), kWhite);
    // Four pixels along both axes is a diagonal step, which lands between the arms of the cross.
    EXPECT_EQ(canvas.Pixel(c.x() + 4, c.y() + 4), PlaceDiscColor(PlaceKindOf("pharmacy")));
    EXPECT_FALSE(drawn[0].name.isEmpty());
    EXPECT_GT(drawn[0].name.left(), drawn[0].symbol.right()) << "the name goes right of it";

    // At the layer's minimum scale and below, nothing of it is drawn.
    Bitmap bare(3000, 3000, PixelFormat::Rgb24), withPlaces(3000, 3000, PixelFormat::Rgb24);
    // 0.6 equals the layer's minimum, so this pins the limit as exclusive; 0.3 lies well below it.
    for (double scale : {0.6, 0.3}) {
        const View far{scale, 0, 0};
        RenderMap(map.Map(), far, style, bare);
        EXPECT_TRUE(Render(far, withPlaces).empty()) << scale;
        // An empty list alone would not show that no stray pixel was painted, so the whole
        // pictures are compared.
        EXPECT_EQ(bare.Image(), withPlaces.Image()) << scale;
    }
    // A hidden layer is not drawn either.
    map.Map().Places().Layer.Visible = false;
    EXPECT_TRUE(Render(view, buffer).empty());
}

TEST_F(PlaceRender, NamesCoverNeitherAnotherNameNorASymbol) {
    // A crowd: places 12 units apart in a row, and one above another.
    for (int i = 0; i < 12; ++i)
        map.Place(i % 2 ? "cafe" : "shop", 300 + 12.0f * static_cast<float>(i), 300,
                  "Place number " + std::to_string(i));
    map.Place("station", 300, 290, "Central Station");
    const std::vector<DrawnPlace> drawn = Render({1, 0, 0}, buffer);
    ASSERT_EQ(drawn.size(), 13u);
    size_t named = 0;
    for (const DrawnPlace& a : drawn) {
        if (a.name.isEmpty()) continue;
        ++named;
        for (const DrawnPlace& b : drawn) {
            // A name must also keep off its own symbol, so a is not skipped here; it is skipped
            // below because a rectangle intersects itself.
            EXPECT_FALSE(a.name.intersects(b.symbol)) << a.index << " over " << b.index;
            if (&a != &b) {
                EXPECT_FALSE(a.name.intersects(b.name)) << a.index << " and " << b.index;
            }
        }
    }
    EXPECT_GT(named, 1u);
    EXPECT_LT(named, drawn.size()) << "not every name fits in such a crowd";
    // The most prominent kind is drawn last, on top, and its name found room first.
    EXPECT_EQ(drawn.back().index, 12);
    EXPECT_FALSE(drawn.back().name.isEmpty());
}

// The symbols' pictures kept from one render to the next change no pixel,
// in either pixel format and at two device pixels to the pixel.
TEST_F(PlaceRender, KeptLooksDrawTheSamePixels) {
    for (int i = 0; i < 6; ++i)
        map.Place(i % 2 ? "cafe" : "school", 100 + 40.0f * static_cast<float>(i), 100, "P");
    for (const auto& [depth, ratio] :
         {std::pair{32, 1.0}, std::pair{16, 1.0}, std::pair{32, 2.0}}) {
        // The looks are created anew for each depth and ratio, so pictures made for one format are
        // not reused in another.
        style = MakeRenderStyle(depth, 96, ratio);
        Bitmap fresh(800, 600, style.Format), kept(800, 600, style.Format);
        PlaceLooks looks;
        // The rightmost place is at 100 + 40 * 5 = 300, inside the 800 pixel width.
        const View view{1, 1000, 1000};  // map point (x, y) on buffer pixel (x, y)
        // The first round fills the looks and the second draws from them; only the second round's
        // picture is compared.
        for (int round = 0; round < 2; ++round) {
            RenderMap(map.Map(), view, style, kept);
            DrawPlaces(map.Map().Places(), view, style, kept, &looks);
        }
        EXPECT_EQ(Render(view, fresh).size(), 6u);
        EXPECT_EQ(fresh.Image(), kept.Image()) << depth << " bits, ratio " << ratio;
    }
}

TEST_F(PlaceRender, TheSymbolOnTopIsTheOneAtAPixel) {
    map.Place("kiosk", 500, 500, "Kiosk");
    map.Place("hospital", 504, 500, "Hospital");
    const View view{1, 0, 0};
    const std::vector<DrawnPlace> drawn = Render(view, buffer);
    EXPECT_EQ(PlaceAtPixel(drawn, Centre(view, 502, 500)), 1) << "the hospital lies on top";
    // 493 is 7 pixels left of the kiosk but 11 left of the hospital, so only the kiosk's symbol
    // reaches it.
    EXPECT_EQ(PlaceAtPixel(drawn, Centre(view, 493, 500)), 0);
    EXPECT_EQ(PlaceAtPixel(drawn, Centre(view, 520, 500)), -1);
}

TEST_F(PlaceRender, UnknownKindsAndEmptyNamesAreDrawnPlainly) {
    TLayer& layer = map.Map().Places().Layer;
    layer.Visible = true;
    // The kind and the style are added as a pair, matched by position.
    map.Map().Places().StyleKinds.push_back(kUnknownPlaceKind);
    LayerBuilder(layer).Style(0x808080, 0);
    // A name of a single space counts as empty, so no name rectangle is expected.
    LayerBuilder(layer).Polygon(0, {{200, 200}}, " ");
    const std::vector<DrawnPlace> drawn = Render({1, 0, 0}, buffer);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].name.isEmpty());
    const QPoint c = drawn[0].symbol.center();
    EXPECT_EQ(buffer.GetCanvas().Pixel(c.x(), c.y()), kWhite) << "the dot";
}

TEST_F(PlaceRender, TheDisplayHighlightsAndFindsPlacesOnItsImage) {
    const int cafe = map.Place("cafe", 120, 80, "Cafe");
    MapDisplay display;
    display.SetMap(map.Shared());
    display.SetImageSize(QSize(400, 300));
    display.SetUpBuffers(32, QSize(400, 300), 96);
    display.SetView({1, 0, 0});
    display.RenderMap();
    display.ShowView();
    EXPECT_EQ(display.PlaceAt(120, 80), cafe);
    EXPECT_EQ(display.PlaceAt(160, 80), -1);
    const Canvas& image = display.ImagePicture().GetCanvas();
    // Two pixels beyond the symbol's radius, where only the highlight can show; the check before
    // selecting proves that the red comes from it.
    const int ring = kPlaceSymbolRadius + 2;
    EXPECT_NE(image.Pixel(120 + ring, 80), kRed);
    display.SelectPlace(cafe);
    // Selecting needs no new RenderMap: showing the view again puts the highlight on the image.
    display.ShowView();
    EXPECT_EQ(image.Pixel(120 + ring, 80), kRed);
    EXPECT_EQ(image.Pixel(120, 80), kWhite) << "the symbol drawn again over its red disc";
    // Another map forgets the place.
    display.SetMap(std::make_shared<TownMap>());
    // The old index would mean nothing in the new map, so both are cleared by SetMap itself,
    // before any render.
    EXPECT_EQ(display.SelectedPlace(), -1);
    EXPECT_TRUE(display.DrawnPlaces().empty());
}

}  // namespace
