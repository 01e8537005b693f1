#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "platform/ScreenCursor.h"
#include "render/View.h"
#include "render/Zoom.h"
#include "resources/CursorSlots.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"

using namespace tarvelin;

// Readable failures; GoogleTest finds the printer in its type's namespace.
namespace tarvelin {
static void PrintTo(const View& v, std::ostream* os) {
    *os << "{" << v.Scale << ", " << v.GlobalOffX << ", " << v.GlobalOffY << "}";
}
}  // namespace tarvelin

namespace {

constexpr TColor kTile = 0xC0C0C0;
constexpr QSize kImage(1000, 700);
constexpr View kStart{1, 5000, 5000};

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
        ASSERT_NO_FATAL_FAILURE(OpenAt(kStart));
    }
    void TearDown() override { shell.reset(); }

    // A new window on the map, opening on `view` as on a view an earlier run stored.
    void OpenAt(View view) {
        shell.reset();
        shell = std::make_unique<fixture::Shell>(map.Shared(), view);
        shell->SetImageSize(kImage.width(), kImage.height());
        ASSERT_EQ(Form().Image1->size(), kImage);
        ASSERT_EQ(Shown(), view);
        // Qt drops a move to where the pointer already is: start every test from elsewhere.
        Move({123, 456});
    }

    TForm1& Form() { return shell->form; }
    const MapDisplay& Display() { return Form().Display(); }
    PenMode BandPenMode() { return Display().ImagePicture().GetCanvas().GetPenMode(); }
    const View& Shown() { return Display().CurrentView(); }
    QWidget* Image() { return Form().Image1; }
    void Choose(int button) { Form().ToolButton[button]->click(); }
    void Press(Qt::MouseButton b, QPoint p) { QTest::mousePress(Image(), b, {}, p); }
    void Release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(Image(), b, {}, p); }
    void Move(QPoint p) { QTest::mouseMove(Image(), p); }
    // Moves slowly enough that every step is a move event of its own.
    void Drag(QPoint from, QPoint to, int steps) {
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * i / steps);
    }
    uint64_t Renders() { return Display().RenderCount(); }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

TEST_F(MapTools, StillPanClickRendersNothing) {
    Move({500, 300});
    const uint64_t renders = Renders();
    Press(Qt::LeftButton, {500, 300});
    EXPECT_EQ(GetScreenCursor(), crGrabHand);
    Release(Qt::LeftButton, {500, 300});
    EXPECT_EQ(Renders(), renders);
    EXPECT_EQ(GetScreenCursor(), crDefault);
    EXPECT_EQ(Shown(), kStart);
    Move({400, 300});  // the drag is over: the map stays
    EXPECT_EQ(Display().Shift(), QPoint(0, 0));
    EXPECT_EQ(Shown(), kStart);
}

TEST_F(MapTools, PanRightClickDoesNothingMiddleClickRenders) {
    Move({500, 300});
    const uint64_t renders = Renders();
    Press(Qt::RightButton, {500, 300});
    Release(Qt::RightButton, {500, 300});
    EXPECT_EQ(Renders(), renders);
    Press(Qt::MiddleButton, {500, 300});
    Release(Qt::MiddleButton, {500, 300});
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Shown(), kStart);
}

TEST_F(MapTools, PanDragMovesTheWindowAndRendersOnceAtTheEnd) {
    Move({500, 300});
    const uint64_t renders = Renders();
    Press(Qt::LeftButton, {500, 300});
    Drag({500, 300}, {300, 250}, 10);
    EXPECT_EQ(Display().Shift().x(), 200);
    EXPECT_EQ(Display().Shift().y(), 50);
    EXPECT_EQ(Shown().GlobalOffX, 5200);
    EXPECT_EQ(Shown().GlobalOffY, 5050);
    EXPECT_EQ(Renders(), renders);
    Release(Qt::LeftButton, {300, 250});
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Display().Shift().x(), 0);
    EXPECT_EQ(Display().Shift().y(), 0);
    EXPECT_EQ(Shown().GlobalOffX, 5200);
    EXPECT_EQ(Shown().GlobalOffY, 5050);
}

TEST_F(MapTools, LongPanKeepsEveryShownPixelDrawn) {
    Move({900, 350});
    Press(Qt::LeftButton, {900, 350});
    // 3600 pixels in one drag, far past the buffer's margin; the pointer
    // leaves the image and the moves keep coming.
    for (int i = 1; i <= 180; ++i) {
        Move({900 - 20 * i, 350 - i});
        if (i % 20 != 0) continue;
        const Canvas& shown = Display().ImagePicture().GetCanvas();
        for (int y = 0; y < kImage.height(); y += 7)
            for (int x = 0; x < kImage.width(); x += 7)
                ASSERT_EQ(shown.Pixel(x, y), kTile) << i << ": " << x << "," << y;
    }
    EXPECT_EQ(Shown().GlobalOffX, 5000 + 3600);
    EXPECT_EQ(Shown().GlobalOffY, 5000 + 180);
    Release(Qt::LeftButton, {900 - 3600, 350 - 180});
    EXPECT_EQ(Shown().GlobalOffX, 8600);
    EXPECT_EQ(Shown().GlobalOffY, 5180);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenAt(kStart));
        Choose(2);
        Move(c.from);
        Press(Qt::LeftButton, c.from);
        Drag(c.from, c.to, 5);
        Release(Qt::LeftButton, c.to);
        // What the release should have done, from the same view; the render clamps.
        const View want = ClampView(
            c.zoomsToBand
                ? ZoomToRect(
                      kStart,
                      {std::min(c.from.x(), c.to.x()) + 14, std::min(c.from.y(), c.to.y()) + 13},
                      {std::max(c.from.x(), c.to.x()) + 14, std::max(c.from.y(), c.to.y()) + 13},
                      kImage)
                : ZoomInAt(kStart, c.to, kImage),
            map.Map(), kImage);
        EXPECT_DOUBLE_EQ(Shown().Scale, want.Scale);
        EXPECT_EQ(Shown().GlobalOffX, want.GlobalOffX);
        EXPECT_EQ(Shown().GlobalOffY, want.GlobalOffY);
        EXPECT_EQ(BandPenMode(), PenMode::Copy);  // the band is over
    }
}

TEST_F(MapTools, BandIsErasedExactly) {
    Choose(2);
    Move({400, 300});
    const QImage before = Display().ImagePicture().Image().copy();
    Press(Qt::LeftButton, {400, 300});
    Drag({400, 300}, {600, 450}, 7);
    Move({650, 380});
    // Each move erased the outline before it: the picture is the one before
    // the press with only the last outline inverted on it.
    Bitmap expected(before.width(), before.height(), PixelFormat::Rgb24);
    expected.GetCanvas().CopyRect({0, 0}, Display().ImagePicture(), before.rect(), 0);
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
    EXPECT_EQ(Display().ImagePicture().GetCanvas().Pixel(414, 313), 0xFFFFFF ^ kTile);
    Release(Qt::LeftButton, {650, 380});
    EXPECT_EQ(Display().ImagePicture().GetCanvas().GetPenMode(), PenMode::Copy);
}

TEST_F(MapTools, NoBandAtTheLargestScale) {
    const View largest{kLargestScale, 5000, 5000};
    ASSERT_NO_FATAL_FAILURE(OpenAt(largest));
    Choose(2);
    Move({400, 300});
    const uint64_t renders = Renders();
    Press(Qt::LeftButton, {400, 300});
    EXPECT_EQ(BandPenMode(), PenMode::Copy);  // no band begins
    Drag({400, 300}, {600, 450}, 3);
    Release(Qt::LeftButton, {600, 450});
    EXPECT_EQ(Shown(), largest);
    EXPECT_EQ(Renders(), renders + 1);  // only renders again
    Press(Qt::RightButton, {400, 300});
    Release(Qt::RightButton, {400, 300});
    EXPECT_DOUBLE_EQ(Shown().Scale, kLargestScale / kZoomStep);  // a right click still zooms out
}

TEST_F(MapTools, ZoomOutToolsOtherButtonsZoomIn) {
    const struct {
        const char* name;
        int tool;
        Qt::MouseButton button;
        double scale;
    } cases[] = {
        {"zoom_out_left", 3, Qt::LeftButton, 1 / kZoomStep},
        {"zoom_out_right", 3, Qt::RightButton, kZoomStep},
        {"zoom_out_middle", 3, Qt::MiddleButton, kZoomStep},
        {"zoom_in_middle_only_renders", 2, Qt::MiddleButton, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenAt(kStart));
        Choose(c.tool);
        Move({500, 350});
        const uint64_t renders = Renders();
        Press(c.button, {500, 350});
        Release(c.button, {500, 350});
        EXPECT_DOUBLE_EQ(Shown().Scale, c.scale);
        EXPECT_EQ(Renders(), renders + 1);
    }
}

TEST_F(MapTools, EdgeZoneBorders) {
    const struct {
        QPoint at;
        int cursor;
    } cases[] = {{{19, 300}, crEdgeLeft},       {{20, 300}, crPanHand},
                 {{980, 300}, crPanHand},       {{981, 300}, crEdgeRight},
                 {{500, 19}, crEdgeUp},         {{500, 681}, crEdgeDown},
                 {{5, 5}, crEdgeUpLeft},        {{995, 5}, crEdgeUpRight},
                 {{995, 695}, crEdgeDownRight}, {{5, 695}, crEdgeDownLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        Move(c.at);
        EXPECT_EQ(Form().Image1->CursorNumber(), c.cursor);
        // A press in a zone scrolls; elsewhere it begins a drag.
        Press(Qt::LeftButton, c.at);
        EXPECT_EQ(shell->loader.Timer1->isActive(), c.cursor != crPanHand);
        EXPECT_EQ(GetScreenCursor(), c.cursor != crPanHand ? crDefault : crGrabHand);
        Release(Qt::LeftButton, c.at);
        EXPECT_FALSE(shell->loader.Timer1->isActive());
    }
    Choose(4);
    Move({500, 300});
    EXPECT_EQ(Form().Image1->CursorNumber(), crHandPoint);
    // At one device pixel to the pixel, the system's own pointing hand.
    EXPECT_EQ(CursorFor(crHandPoint).shape(), Qt::PointingHandCursor);
}

TEST_F(MapTools, EdgeScrollStepsTenPixelsATick) {
    Move({5, 5});
    Press(Qt::LeftButton, {5, 5});
    EXPECT_TRUE(shell->loader.Timer1->isActive());
    EXPECT_EQ(GetScreenCursor(), crDefault);  // no drag
    Form().EdgeScrollStep();
    EXPECT_EQ(Display().Shift().x(), -10);
    EXPECT_EQ(Display().Shift().y(), -10);
    Release(Qt::LeftButton, {5, 5});

    ASSERT_NO_FATAL_FAILURE(OpenAt(kStart));
    Move({995, 300});
    Press(Qt::LeftButton, {995, 300});
    const uint64_t renders = Renders();
    for (int i = 0; i < 40; ++i) Form().EdgeScrollStep();
    EXPECT_EQ(Shown().GlobalOffX, 5400);
    EXPECT_EQ(Display().Shift().x(), 400);
    EXPECT_EQ(Renders(), renders);
    Release(Qt::LeftButton, {995, 300});
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Display().Shift().x(), 0);
    EXPECT_EQ(Shown().GlobalOffX, 5400);
    // The pointer still rests in the zone: the next press scrolls again.
    Press(Qt::LeftButton, {995, 300});
    EXPECT_TRUE(shell->loader.Timer1->isActive());
    Release(Qt::LeftButton, {995, 300});
}

TEST_F(MapTools, LeavingTheZonesStopsAtOnce) {
    Move({995, 300});
    Press(Qt::LeftButton, {995, 300});
    ASSERT_TRUE(shell->loader.Timer1->isActive());
    Form().EdgeScrollStep();
    const uint64_t renders = Renders();
    Move({500, 300});
    EXPECT_FALSE(shell->loader.Timer1->isActive());
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Shown().GlobalOffX, 5010);
    EXPECT_EQ(Display().Shift().x(), 0);
    Move({995, 300});  // back in a zone: no scrolling until the next press
    EXPECT_FALSE(shell->loader.Timer1->isActive());
    Release(Qt::LeftButton, {995, 300});
}

TEST_F(MapTools, PressDuringARenderIsDropped) {
    Move({500, 300});
    SetScreenCursor(crHourGlass);
    Press(Qt::LeftButton, {500, 300});
    EXPECT_EQ(GetScreenCursor(), crHourGlass);  // no drag took it
    SetScreenCursor(crDefault);
    const uint64_t renders = Renders();
    Move({400, 300});
    Release(Qt::LeftButton, {400, 300});
    EXPECT_EQ(Display().Shift(), QPoint(0, 0));
    EXPECT_EQ(Shown(), kStart);
    EXPECT_EQ(Renders(), renders);
}

TEST_F(MapTools, WholeMapButton) {
    ASSERT_NO_FATAL_FAILURE(OpenAt({2, 5000, 5000}));
    Form().ToolButton[6]->click();
    EXPECT_DOUBLE_EQ(Shown().Scale, 1000.0 / 20000);
}

// A key typed while the window renders for its own reasons, here for the
// whole-map button, acts once that render is done, as if typed just after it.
TEST_F(MapTools, KeyTypedDuringAWindowRenderActsAfterIt) {
    auto typeUp = [this] {
        QCoreApplication::postEvent(Image(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
    };
    ASSERT_NO_FATAL_FAILURE(OpenAt({2, 5000, 5000}));
    Form().ToolButton[6]->click();
    const View whole = Shown();
    typeUp();
    QCoreApplication::processEvents();
    const View typedAfter = Shown();
    ASSERT_NE(typedAfter, whole);
    ASSERT_NO_FATAL_FAILURE(OpenAt({2, 5000, 5000}));
    typeUp();
    Form().ToolButton[6]->click();  // the key arrives while this renders
    EXPECT_EQ(Shown(), typedAfter);
}

// Moves queued while a drag renders past the buffer's edge wait: they must not
// start renders inside that render.
TEST_F(MapTools, MovesDuringAnEarlyRenderDoNotNest) {
    Move({900, 350});
    Press(Qt::LeftButton, {900, 350});
    const uint64_t renders = Renders();
    // Queue moves that arrive while the render lets events run.
    for (int i = 1; i <= 60; ++i) {
        QMouseEvent* e = new QMouseEvent(QEvent::MouseMove, QPointF(900 - 40 * i, 350),
                                         QPointF(900 - 40 * i, 350), Qt::NoButton, Qt::LeftButton,
                                         Qt::NoModifier);
        QCoreApplication::postEvent(Image(), e);
    }
    Move({-1300, 350});  // 2200 pixels: past the buffer at once
    EXPECT_GE(Renders() - renders, 1u);
    EXPECT_LE(Renders() - renders, 3u);
    Release(Qt::LeftButton, {-1300, 350});
    EXPECT_EQ(Display().Shift().x(), 0);
    EXPECT_EQ(GetScreenCursor(), crDefault);  // the drag is over
}

// Ticks of the edge-scroll timer that come while a scroll renders past the
// buffer's edge wait alike: none of them moves the window or renders inside it.
TEST_F(MapTools, TicksDuringAnEarlyRenderDoNotNest) {
    Move({995, 300});
    Press(Qt::LeftButton, {995, 300});
    ASSERT_TRUE(shell->loader.Timer1->isActive());
    shell->loader.Timer1->stop();  // the test ticks, not the clock
    // The window's edge at the buffer's: one tick more renders.
    for (int i = 0; i < kBufferMargin / 10; ++i) Form().EdgeScrollStep();
    ASSERT_EQ(Display().Shift().x(), kBufferMargin);
    const uint64_t renders = Renders();
    // Enough ticks waiting to carry the window past the new buffer's edge too.
    for (int i = 0; i < 2 * kBufferMargin / 10; ++i)
        QMetaObject::invokeMethod(
            &shell->loader, [this] { shell->loader.Timer1Timer(); }, Qt::QueuedConnection);
    Form().EdgeScrollStep();
    EXPECT_EQ(Renders(), renders + 1);
    EXPECT_EQ(Display().Shift().x(), 0);
    EXPECT_EQ(Shown().GlobalOffX, kStart.GlobalOffX + kBufferMargin + 10);
    Release(Qt::LeftButton, {995, 300});
}

void Wheel(QWidget* w, QPoint at, int angle) {
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(MapTools, WheelZoomsKeepingThePointUnderThePointer) {
    const QPoint at(300, 200);
    const double mapX = Shown().ImageToMapX(at.x()), mapY = Shown().ImageToMapY(at.y());
    Wheel(Image(), at, 120);
    EXPECT_DOUBLE_EQ(Shown().Scale, kZoomStep);
    EXPECT_NEAR(Shown().ImageToMapX(at.x()), mapX, 1 / Shown().Scale);
    EXPECT_NEAR(Shown().ImageToMapY(at.y()), mapY, 1 / Shown().Scale);
    Wheel(Image(), at, -60);  // half a notch: nothing yet
    EXPECT_DOUBLE_EQ(Shown().Scale, kZoomStep);
    Wheel(Image(), at, -60);
    EXPECT_DOUBLE_EQ(Shown().Scale, 1.0);
    EXPECT_NEAR(Shown().ImageToMapX(at.x()), mapX, 1);
    const View largest{kLargestScale, 5000, 5000};
    ASSERT_NO_FATAL_FAILURE(OpenAt(largest));
    const uint64_t renders = Renders();
    Wheel(Image(), at, 120);  // at the largest scale already
    EXPECT_EQ(Renders(), renders);
    EXPECT_EQ(Shown(), largest);
}

// A click on the map gives it the keyboard: the arrows then move the map,
// while in the street list they keep choosing streets.
TEST_F(MapTools, AClickGivesTheMapTheKeyboard) {
    Form().activateWindow();
    Form().StreetName->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Shown(), kStart);
    Choose(4);  // the info tool: a click that changes nothing else
    QTest::mouseClick(Image(), Qt::LeftButton, {}, QPoint(500, 300));
    ASSERT_EQ(QApplication::focusWidget(), Image());
    QTest::keyClick(Image(), Qt::Key_Right);
    EXPECT_EQ(Shown(), PannedBy(kStart, {125, 0}));
    QTest::keyClick(Image(), Qt::Key_Up);
    EXPECT_EQ(Shown(), PannedBy(kStart, {125, -88}));
    QTest::keyClick(Image(), Qt::Key_Home);
    EXPECT_EQ(Shown().Scale, FitWholeMap(kStart, map.Map(), kImage).Scale);
}

}  // namespace
