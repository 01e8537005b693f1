/*
 * Presses, moves and releases each mouse button on a caption bar and compares the window's
 * position with where it stood before. The left button alone should move it.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ui/widgets/CaptionBar.h"

namespace {

TEST(CaptionBar, TheLeftButtonDragsItsWindow) {
    const struct {
        const char* name;
        Qt::MouseButton button;
        QPoint wantMoved;
    } cases[] = {
        {"left_drags", Qt::LeftButton, {30, 20}},
        {"right_does_not", Qt::RightButton, {0, 0}},
        {"middle_does_not", Qt::MiddleButton, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(100, 80, 300, 200);
        auto* bar = new CaptionBar(&window);
        bar->setGeometry(0, 0, 300, 18);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Read after the window is exposed, since showing it may place it elsewhere.
        const QPoint start = window.pos();
        QTest::mousePress(bar, c.button, {}, QPoint(50, 9));
        // From (50, 9) to (80, 29) is the (30, 20) that the left button's row expects.
        QTest::mouseMove(bar, QPoint(80, 29));
        QTest::mouseRelease(bar, c.button, {}, QPoint(80, 29));
        EXPECT_EQ(window.pos(), start + c.wantMoved);
        // Once released, the pointer no longer carries the window.
        QTest::mouseMove(bar, QPoint(10, 5));
        EXPECT_EQ(window.pos(), start + c.wantMoved);
    }
}

}  // namespace
