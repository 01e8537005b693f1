// The main window and the splash on a screen of two device pixels to the
// logical pixel (this suite's program runs at a scale factor of 2): what the
// program draws for itself is drawn at device pixels and shown one to one.

#include <gtest/gtest.h>

#include <QBitmap>
#include <QTest>
#include <optional>

#include "platform/ScreenCursor.h"
#include "resources/Pictures.h"
#include "resources/Resources.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/HintObj.h"
#include "ui/Splash.h"

using namespace tarvelin;

namespace {

// ARGB32, premultiplied, without a ratio: pictures compared pixel for pixel.
QImage Pixels(QImage image) {
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class ScaledScreen : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Polygon(1, 0, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
        shell.emplace(map.Shared());
        ASSERT_EQ(shell->form.devicePixelRatioF(), 2) << "the suite runs at a scale factor of 2";
    }
    fixture::MapBuilder map;
    std::optional<fixture::Shell> shell;
};

TEST_F(ScaledScreen, BannerMovesOneLogicalPixelATick) {
    TForm1& form = shell->form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1092, 500);  // a box of 250 logical pixels: 1092 - 838 - 4
    form.FormResize();
    ASSERT_TRUE(form.Banner->isVisible());
    form.Timer1->stop();
    ASSERT_EQ(form.BannerBitmap.size(), QSize(2424, 106));  // 1210 + 2 by 53, doubled
    EXPECT_EQ(form.BannerBitmap.devicePixelRatio(), 2);
    const QImage& box = form.Banner->Canvas();
    ASSERT_EQ(box.size(), QSize(500, 106));
    form.Tag = 0;
    int ticks = 0;
    // Box column c shows strip column 2 P + c, round the strip's 2424.
    for (int until : {1, 2, 962, 1211, 1212, 1213}) {
        for (; ticks < until; ++ticks) form.Timer1Timer();
        SCOPED_TRACE(testing::Message() << ticks << " ticks");
        const int position = (ticks - 1) % 1212 + 1;
        ASSERT_EQ(form.Tag, position);
        for (int c = 0; c < box.width(); ++c)
            for (int y : {0, 40, 105})
                ASSERT_EQ(box.pixel(c, y), form.BannerBitmap.pixel((2 * position + c) % 2424, y))
                    << c << "," << y;
    }
    // The box shows its canvas one to one.
    EXPECT_EQ(Pixels(form.Banner->grab().toImage()), Pixels(box));
}

TEST_F(ScaledScreen, ToolbarAboutAndCursorsAtDevicePixels) {
    TForm1& form = shell->form;
    const QPixmap icon = form.ToolButton[1]->icon().pixmap(QSize(45, 45), 2);
    EXPECT_EQ(Pixels(icon.toImage()), Pixels(ToolbarPicture(0, 2)));
    const QPixmap about = shell->about.Image1->pixmap();
    EXPECT_EQ(about.size(), QSize(698, 488));
    EXPECT_EQ(about.devicePixelRatio(), 2);
    EXPECT_EQ(CursorFor(3).bitmap().size(), QSize(64, 64));
    EXPECT_EQ(CursorFor(3).hotSpot(), QPoint(0, 0));
    EXPECT_EQ(CursorFor(10).hotSpot(), QPoint(50, 20));  // the right arrow's tip, (25, 10)
    // The info tool's pointing hand is drawn at device pixels with them, not the system's.
    EXPECT_EQ(CursorFor(crHandPoint).shape(), Qt::BitmapCursor);
    EXPECT_EQ(CursorFor(crHandPoint).bitmap().size(), QSize(64, 64));
    EXPECT_EQ(CursorFor(crHandPoint).hotSpot(), QPoint(24, 0));  // the fingertip, (12, 0)
}

TEST_F(ScaledScreen, SplashShowsThePictureStoredAtTwoDevicePixels) {
    TSplashScreen splash;
    const QPixmap picture = splash.Image1->pixmap();
    EXPECT_EQ(picture.size(), QSize(914, 610));
    EXPECT_EQ(picture.devicePixelRatio(), 2);
    EXPECT_EQ(Pixels(picture.toImage()), Pixels(LoadBitmapResource("SPLASH", 2)));
}

TEST_F(ScaledScreen, BalloonShowsItsPictureAndReadsLogicalPoints) {
    TMyHint& hint = *shell->form.InfoHint;
    hint.ActivateHint(QRect(100, 100, 0, 0), "Улица Садовая");
    ASSERT_EQ(hint.size(), QSize(250, 104));
    EXPECT_EQ(Pixels(hint.grab().toImage()), Pixels(hint.Picture(2)));
    EXPECT_EQ(hint.ColorAt({20, 15}), kBalloonColor);   // on the tail
    EXPECT_EQ(hint.ColorAt({0, 50}), 0);                // on the outline
    EXPECT_EQ(hint.ColorAt({150, 10}), kInvalidColor);  // beside the tail
    EXPECT_FALSE(hint.ClosesAt({120, 50}));
    EXPECT_TRUE(hint.ClosesAt({120, 95}));
    hint.ReleaseBalloon();
}

}  // namespace
