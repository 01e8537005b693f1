#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "model/TownVars.h"
#include "platform/ScreenCursor.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/Zoom.h"

namespace {

constexpr TColor kTile = 0xC0C0C0;

// A 20000 x 20000 map of 200-unit tiles: drawn wherever the view goes.
class MapTools : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(1, kTile, kTile);
        for (int y = 0; y < 20000; y += 200)
            for (int x = 0; x < 20000; x += 200) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                map.Polygon(1, 0, {{fx, fy}, {fx + 200, fy}, {fx + 200, fy + 200}, {fx, fy + 200}});
            }
        shell = std::make_unique<fixture::Shell>();
        shell->SetImageSize(1000, 700);
        ASSERT_EQ(Form().Image1->size(), QSize(1000, 700));
        View(1, 5000, 5000);
        // Qt drops a move to where the pointer already is: start every test from elsewhere.
        Move({123, 456});
    }
    void TearDown() override { shell.reset(); }

    TForm1& Form() { return shell->form; }
    QWidget* Image() { return Form().Image1; }
    void View(double scale, int x, int y) {
        Scale = scale;
        GlobalOffX = x;
        GlobalOffY = y;
        Form().RenderMap();
        Form().ShowView();
    }
    void Choose(int button) { Form().ToolButton[button]->click(); }
    void Press(Qt::MouseButton b, QPoint p) { QTest::mousePress(Image(), b, {}, p); }
    void Release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(Image(), b, {}, p); }
    void Move(QPoint p) { QTest::mouseMove(Image(), p); }
    // Moves slowly enough that every step is a move event of its own.
    void Drag(QPoint from, QPoint to, int steps) {
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * i / steps);
    }
    int Renders() const { return shell->form.RenderCount; }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

TEST_F(MapTools, StillPanClickRendersNothing) {
    Move({500, 300});
    const int renders = Renders();
    Press(Qt::LeftButton, {500, 300});
    EXPECT_EQ(GetScreenCursor(), 2);  // the grabbing hand
    Release(Qt::LeftButton, {500, 300});
    EXPECT_EQ(Renders(), renders);
    EXPECT_EQ(GetScreenCursor(), crDefault);
    EXPECT_EQ(Form().AnchorX, -1);
    EXPECT_EQ(GlobalOffX, 5000);
}

TEST_F(MapTools, PanRightClickDoesNothingMiddleClickRenders) {
    Move({500, 300});
    int renders = Renders();
    Press(Qt::RightButton, {500, 300});
    Release(Qt::RightButton, {500, 300});
    EXPECT_EQ(Renders(), renders);
    Press(Qt::MiddleButton, {500, 300});
    Release(Qt::MiddleButton, {500, 300});
    EXPECT_EQ(Renders(), renders + 1);
}

TEST_F(MapTools, PanDragMovesTheWindowAndRendersOnceAtTheEnd) {
    Move({500, 300});
    const int renders = Renders();
    Press(Qt::LeftButton, {500, 300});
    Drag({500, 300}, {300, 250}, 10);
    EXPECT_EQ(Form().ShiftX, 200);
    EXPECT_EQ(Form().ShiftY, 50);
    EXPECT_EQ(GlobalOffX, 5200);
    EXPECT_EQ(Renders(), renders);
    Release(Qt::LeftButton, {300, 250});
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Form().ShiftX, 0);
    EXPECT_EQ(GlobalOffX, 5200);
}

TEST_F(MapTools, LongPanKeepsEveryShownPixelDrawn) {
    Move({900, 350});
    Press(Qt::LeftButton, {900, 350});
    // 3600 pixels in one drag, far past the buffer's margin; the pointer
    // leaves the image and the moves keep coming.
    for (int i = 1; i <= 180; ++i) {
        Move({900 - 20 * i, 350 - i});
        if (i % 20 != 0) continue;
        const Canvas& shown = Form().ImagePicture().GetCanvas();
        for (int y = 0; y < 700; y += 7)
            for (int x = 0; x < 1000; x += 7)
                ASSERT_EQ(shown.Pixel(x, y), kTile) << i << ": " << x << "," << y;
    }
    EXPECT_EQ(GlobalOffX, 5000 + 3600);
    EXPECT_EQ(GlobalOffY, 5000 + 180);
    Release(Qt::LeftButton, {900 - 3600, 350 - 180});
    EXPECT_EQ(GlobalOffX, 8600);
}

struct BandCase {
    const char* name;
    QPoint from, to;
    bool zoomsToBand;
};

TEST_F(MapTools, ZoomBands) {
    const BandCase cases[] = {
        {"plain_click", {400, 300}, {400, 300}, false},
        {"narrow", {400, 300}, {409, 500}, false},
        {"low", {400, 300}, {700, 309}, false},
        {"down_right", {400, 300}, {700, 500}, true},
        {"up_left", {700, 500}, {400, 300}, true},
        {"down_left", {700, 300}, {400, 500}, true},
        {"exactly_ten", {400, 300}, {410, 310}, true},
    };
    Choose(2);
    for (const auto& c : cases) {
        View(1, 5000, 5000);
        Move(c.from);
        Press(Qt::LeftButton, c.from);
        Drag(c.from, c.to, 5);
        Release(Qt::LeftButton, c.to);
        // What the release should have done, from the same view.
        const double gotScale = Scale;
        const int gotX = GlobalOffX, gotY = GlobalOffY;
        Scale = 1;
        GlobalOffX = GlobalOffY = 5000;
        if (c.zoomsToBand)
            ZoomToRectangle(std::min(c.from.x(), c.to.x()) + 14,
                            std::min(c.from.y(), c.to.y()) + 13,
                            std::max(c.from.x(), c.to.x()) + 14,
                            std::max(c.from.y(), c.to.y()) + 13, 1000, 700);
        else
            ZoomInAtPoint(c.to.x(), c.to.y(), 1000, 700);
        ClampView(1000, 700);
        EXPECT_DOUBLE_EQ(gotScale, Scale) << c.name;
        EXPECT_EQ(gotX, GlobalOffX) << c.name;
        EXPECT_EQ(gotY, GlobalOffY) << c.name;
        EXPECT_EQ(Form().AnchorX, -1) << c.name;
    }
}

TEST_F(MapTools, BandIsErasedExactly) {
    Choose(2);
    Move({400, 300});
    const QImage before = Form().ImagePicture().Image().copy();
    Press(Qt::LeftButton, {400, 300});
    Drag({400, 300}, {600, 450}, 7);
    Move({650, 380});
    // Each move erased the outline before it: the picture is the one before
    // the press with only the last outline inverted on it.
    Bitmap expected(before.width(), before.height(), PixelFormat::Rgb24);
    expected.GetCanvas().CopyRect({0, 0}, Form().ImagePicture(), before.rect(), 0);
    expected.GetCanvas().End();
    Bitmap clean(before.width(), before.height(), PixelFormat::Rgb24);
    {
        QPainter p(const_cast<QImage*>(&clean.Image()));
        p.drawImage(0, 0, before);
    }
    clean.GetCanvas().SetPen(0, 1);
    clean.GetCanvas().SetPenMode(PenMode::Not);
    const QPoint band[5] = {{414, 313}, {664, 313}, {664, 393}, {414, 393}, {414, 313}};
    clean.GetCanvas().Polyline(band, 5);
    clean.GetCanvas().End();
    EXPECT_EQ(expected.Image(), clean.Image());
    EXPECT_EQ(Form().ImagePicture().GetCanvas().Pixel(414, 313), 0xFFFFFF ^ kTile);
    Release(Qt::LeftButton, {650, 380});
    EXPECT_EQ(Form().ImagePicture().GetCanvas().GetPenMode(), PenMode::Copy);
}

TEST_F(MapTools, NoBandAtTheLargestScale) {
    Choose(2);
    View(3.6, 5000, 5000);
    Move({400, 300});
    const int renders = Renders();
    Press(Qt::LeftButton, {400, 300});
    EXPECT_EQ(Form().AnchorX, -1);
    Drag({400, 300}, {600, 450}, 3);
    Release(Qt::LeftButton, {600, 450});
    EXPECT_DOUBLE_EQ(Scale, 3.6);
    EXPECT_EQ(GlobalOffX, 5000);
    EXPECT_EQ(Renders(), renders + 1);  // only renders again
    Press(Qt::RightButton, {400, 300});
    Release(Qt::RightButton, {400, 300});
    EXPECT_DOUBLE_EQ(Scale, 3.6 / 1.4);  // a right click still zooms out
}

TEST_F(MapTools, ZoomOutToolsOtherButtonsZoomIn) {
    Choose(3);
    const struct {
        Qt::MouseButton button;
        double scale;
    } cases[] = {{Qt::LeftButton, 1 / 1.4}, {Qt::RightButton, 1.4}, {Qt::MiddleButton, 1.4}};
    for (const auto& c : cases) {
        View(1, 5000, 5000);
        Move({500, 350});
        Press(c.button, {500, 350});
        Release(c.button, {500, 350});
        EXPECT_DOUBLE_EQ(Scale, c.scale);
    }
    Choose(2);
    View(1, 5000, 5000);
    Press(Qt::MiddleButton, {500, 350});
    Release(Qt::MiddleButton, {500, 350});
    EXPECT_DOUBLE_EQ(Scale, 1);  // the zoom-in tool's middle button only renders
}

TEST_F(MapTools, EdgeZoneBorders) {
    const struct {
        QPoint at;
        int cursor;
    } cases[] = {{{19, 300}, 6},   {{20, 300}, 1},   {{980, 300}, 1}, {{981, 300}, 10},
                 {{500, 19}, 8},   {{500, 681}, 12}, {{5, 5}, 7},     {{995, 5}, 9},
                 {{995, 695}, 11}, {{5, 695}, 13}};
    for (const auto& c : cases) {
        Move(c.at);
        EXPECT_EQ(Form().Image1->CursorNumber(), c.cursor) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(Form().EdgeScrollMode, c.cursor != 1);
    }
    Choose(4);
    Move({500, 300});
    EXPECT_EQ(Form().Image1->CursorNumber(), crHandPoint);
}

TEST_F(MapTools, EdgeScrollStepsTenPixelsATick) {
    Move({5, 5});
    Press(Qt::LeftButton, {5, 5});
    EXPECT_TRUE(shell->loader.Timer1->isActive());
    EXPECT_FALSE(Form().ButtonHeld);
    Form().EdgeScrollStep();
    EXPECT_EQ(Form().ShiftX, -10);
    EXPECT_EQ(Form().ShiftY, -10);
    Release(Qt::LeftButton, {5, 5});

    View(1, 5000, 5000);
    Move({995, 300});
    Press(Qt::LeftButton, {995, 300});
    const int renders = Renders();
    for (int i = 0; i < 40; ++i) Form().EdgeScrollStep();
    EXPECT_EQ(GlobalOffX, 5400);
    EXPECT_EQ(Form().ShiftX, 400);
    EXPECT_EQ(Renders(), renders);
    Release(Qt::LeftButton, {995, 300});
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Form().ShiftX, 0);
    EXPECT_EQ(GlobalOffX, 5400);
    EXPECT_TRUE(Form().EdgeScrollMode);  // the pointer still rests in the zone
}

TEST_F(MapTools, LeavingTheZonesStopsAtOnce) {
    Move({995, 300});
    Press(Qt::LeftButton, {995, 300});
    ASSERT_TRUE(shell->loader.Timer1->isActive());
    Form().EdgeScrollStep();
    const int renders = Renders();
    Move({500, 300});
    EXPECT_FALSE(shell->loader.Timer1->isActive());
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(GlobalOffX, 5010);
    Move({995, 300});  // back in a zone: no scrolling until the next press
    EXPECT_FALSE(shell->loader.Timer1->isActive());
    Release(Qt::LeftButton, {995, 300});
}

TEST_F(MapTools, PressDuringARenderIsDropped) {
    Move({500, 300});
    SetScreenCursor(crHourGlass);
    Press(Qt::LeftButton, {500, 300});
    EXPECT_FALSE(Form().ButtonHeld);
    EXPECT_EQ(Form().AnchorX, -1);
    SetScreenCursor(crDefault);
    Release(Qt::LeftButton, {500, 300});
}

TEST_F(MapTools, WholeMapButton) {
    View(2, 5000, 5000);
    Form().ToolButton[6]->click();
    EXPECT_DOUBLE_EQ(Scale, 1000.0 / 20000);
}

}  // namespace

namespace {

// Moves queued while a drag renders past the buffer's edge wait: they must not
// start renders inside that render.
TEST_F(MapTools, MovesDuringAnEarlyRenderDoNotNest) {
    Move({900, 350});
    Press(Qt::LeftButton, {900, 350});
    const int renders = Renders();
    // Queue moves that arrive while the render lets events run.
    for (int i = 1; i <= 60; ++i) {
        QMouseEvent* e = new QMouseEvent(QEvent::MouseMove, QPointF(900 - 40 * i, 350),
                                         QPointF(900 - 40 * i, 350), Qt::NoButton, Qt::LeftButton,
                                         Qt::NoModifier);
        QCoreApplication::postEvent(Image(), e);
    }
    Move({-1300, 350});  // 2200 pixels: past the buffer at once
    EXPECT_LE(Renders() - renders, 3);
    Release(Qt::LeftButton, {-1300, 350});
    EXPECT_EQ(Form().ShiftX, 0);
}

}  // namespace

namespace {

void Wheel(QWidget* w, QPoint at, int angle) {
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(MapTools, WheelZoomsKeepingThePointUnderThePointer) {
    const QPoint at(300, 200);
    const double mapX = ImageToMapX(at.x()), mapY = ImageToMapY(at.y());
    Wheel(Image(), at, 120);
    EXPECT_DOUBLE_EQ(Scale, 1.4);
    EXPECT_NEAR(ImageToMapX(at.x()), mapX, 1 / Scale);
    EXPECT_NEAR(ImageToMapY(at.y()), mapY, 1 / Scale);
    Wheel(Image(), at, -60);  // half a notch: nothing yet
    EXPECT_DOUBLE_EQ(Scale, 1.4);
    Wheel(Image(), at, -60);
    EXPECT_DOUBLE_EQ(Scale, 1.0);
    EXPECT_NEAR(ImageToMapX(at.x()), mapX, 1);
    View(3.6, 5000, 5000);
    const int renders = Renders();
    Wheel(Image(), at, 120);  // at the largest scale already
    EXPECT_EQ(Renders(), renders);
    EXPECT_DOUBLE_EQ(Scale, 3.6);
}

}  // namespace
