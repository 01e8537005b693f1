// The whole view kept: shown again from what was kept, exactly as drawn,
// and drawn anew whenever anything that decides its pixels differs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "model/MapLoader.h"
#include "render/KeptPicture.h"
#include "render/MapDisplay.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

namespace {

// A render that paints the buffer one colour per call and counts the calls.
struct CountingRender {
    // Starts at 0 and goes up before each paint, so it tells how often the kept picture had to ask
    // for a real render.
    int calls = 0;
    DrawnMap operator()(Bitmap& buffer) {
        ++calls;
        // Each call gets its own colour, 0x010203, then 0x020406, then 0x030609, so a picture left
        // by another render cannot pass for the expected one.
        buffer.GetCanvas().SetBrushColor(0x010203 * calls);
        buffer.GetCanvas().FillRect(QRect(0, 0, buffer.Width(), buffer.Height()));
        buffer.GetCanvas().End();
        return {};
    }
};

// Each case makes the same two draws first, the whole view kept and a street view not kept, then
// asks for its own view. A fresh KeptPicture per case keeps the call counts independent.
TEST(KeptPicture, ShowsTheKeptViewAgainAndDrawsAnyOtherAnew) {
    fixture::MapBuilder map;
    map.Polygon(2, 0, {{0, 0}, {100, 100}});
    const View whole{0.2, 0, 0}, street{1, 300, 200};
    const struct {
        const char* name;
        View view;
        double ratio;
        QSize size;
        PixelFormat format;
        bool drawnAnew;
    } cases[] = {
        {"the same view", whole, 1, {300, 200}, PixelFormat::Rgb24, false},
        {"another view", street, 1, {300, 200}, PixelFormat::Rgb24, true},
        {"offsets one pixel apart", {0.2, 0, 1}, 1, {300, 200}, PixelFormat::Rgb24, true},
        {"another ratio", whole, 2, {300, 200}, PixelFormat::Rgb24, true},
        {"another buffer size", whole, 1, {301, 200}, PixelFormat::Rgb24, true},
        {"another format", whole, 1, {300, 200}, PixelFormat::Rgb565, true},
    };
    for (const auto& c : cases) {
        KeptPicture kept;
        CountingRender render;
        Bitmap buffer(300, 200, PixelFormat::Rgb24);
        // The buffer is captured by reference, so the size and format set on it later reach Draw
        // through this same lambda.
        auto draw = [&](const View& v, double ratio, bool keep) {
            return kept.Draw(map.Map(), v, ratio, keep, buffer, [&] { return render(buffer); });
        };
        const KeptPicture::Drawn first = draw(whole, 1, true);
        // A copy of the pixels, because the draws below go on to paint through the same buffer.
        const QImage shown = buffer.Image().copy();
        // Also puts the second colour on show, so finding the first one again later proves that it
        // was brought back and not just left there.
        draw(street, 1, false);  // on the spare: the kept picture stays
        buffer.SetPixelFormat(c.format);
        buffer.SetSize(c.size.width(), c.size.height());
        const KeptPicture::Drawn again = draw(c.view, c.ratio, false);
        // Two calls are the whole and the street view; a third means that the case's view was not
        // answered from what was kept.
        EXPECT_EQ(render.calls, c.drawnAnew ? 3 : 2) << c.name;
        if (!c.drawnAnew) {
            EXPECT_EQ(again, first) << c.name;  // what it drew, as it drew it
            EXPECT_EQ(buffer.Image(), shown) << c.name;
        }
    }
}

// View, ratio and buffer stay the same throughout, so only the map's content or Forget can cause
// another render.
TEST(KeptPicture, AMapChangedInPlaceOrForgottenIsDrawnAnew) {
    fixture::MapBuilder map;
    map.Polygon(2, 0, {{0, 0}, {100, 100}});
    KeptPicture kept;
    CountingRender render;
    Bitmap buffer(300, 200, PixelFormat::Rgb24);
    const View whole{0.2, 0, 0};
    auto draw = [&] {
        kept.Draw(map.Map(), whole, 1, true, buffer, [&] { return render(buffer); });
    };
    draw();
    draw();
    EXPECT_EQ(render.calls, 1);
    // The map is still the same object, so comparing its address alone would miss this change.
    map.Layer(2).Visible = false;
    draw();
    EXPECT_EQ(render.calls, 2);
    // Layer 2 is still hidden here, yet a figure added to it counts as a change.
    map.Polygon(2, 0, {{5, 5}, {10, 10}});
    draw();
    EXPECT_EQ(render.calls, 3);
    kept.Forget();
    EXPECT_FALSE(kept.Holds());
    draw();
    EXPECT_EQ(render.calls, 4);
}

std::string SampleCityFolder() {
    return (QCoreApplication::applicationDirPath() + "/Tarvelin").toStdString();
}

// The whole view shown again after a street view: the pixels, what was
// drawn and every pick are those of a fresh render of it.
TEST(KeptPicture, TheWholeViewAgainAnswersAsAFreshRender) {
    const std::string folder = SampleCityFolder();
    if (!std::filesystem::exists(folder + "/Homes.lyr"))
        GTEST_SKIP() << "no sample city in " << folder;
    // Both displays share one map, so the figure pointers they record can be compared directly.
    auto map = std::make_shared<const TownMap>(LoadMap(folder, nullptr).Map);
    const QSize image(640, 480);
    auto setUp = [&](MapDisplay& d) {
        d.SetMap(map);
        d.SetImageSize(image);
        d.SetUpBuffers(32, image, 96);
        d.SetView(FitWholeMap(View{}, *map, image));
    };
    MapDisplay again, fresh;
    setUp(again);
    setUp(fresh);
    again.RenderMap();
    // Read back after the render, which may clamp the view, so that the view set again below is
    // the one that was drawn.
    const View whole = again.CurrentView();
    again.SetView({1, 700, 600});
    again.RenderMap();
    again.SetView(whole);
    again.RenderMap();
    again.ShowView();
    fresh.RenderMap();
    fresh.ShowView();
    ASSERT_EQ(again.CurrentView(), fresh.CurrentView());
    EXPECT_EQ(again.MapBuffer().Image(), fresh.MapBuffer().Image());
    EXPECT_EQ(again.DrawnFigures(), fresh.DrawnFigures());
    int found = 0;
    for (int y = 3; y < image.height(); y += 17)
        for (int x = 5; x < image.width(); x += 19) {
            const PickResult r = again.PickFigure(x, y);
            ASSERT_EQ(r, fresh.PickFigure(x, y)) << x << "," << y;
            found += r.found;
        }
    // Enough of the points must hit a figure, or the two displays could agree merely by finding
    // nothing.
    EXPECT_GT(found, 20);
}

}  // namespace
