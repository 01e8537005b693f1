#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "ui/About.h"

namespace {

// The gaps left and right of the outer frame, and above and below it, differ by a pixel at most.
void ExpectCentredOnTheScreen(const QWidget& box) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = box.frameGeometry();
    const int left = frame.left() - screen.left(), right = screen.right() - frame.right();
    const int top = frame.top() - screen.top(), bottom = screen.bottom() - frame.bottom();
    EXPECT_LE(std::abs(left - right), 1) << left << " left, " << right << " right";
    EXPECT_LE(std::abs(top - bottom), 1) << top << " above, " << bottom << " below";
}

TEST(About, HasATitleAndNoWindowButtons) {
    TForm2 box;
    // The window manager draws nothing: no buttons it could add.
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    EXPECT_EQ(box.windowTitle().toStdString(), "О программе");
    // The title bar of its own runs across the top, above the client area.
    EXPECT_EQ(box.Caption->width(), box.Client->width());
    EXPECT_EQ(box.Caption->geometry().bottom() + 1, box.Client->y());
    EXPECT_EQ(box.Client->size(), QSize(369, 302));
    EXPECT_EQ(box.Button1->parentWidget(), box.Client);
    EXPECT_EQ(box.Button1->geometry(), QRect(147, 272, 75, 25));
}

TEST(About, OpensCentredEveryTimeFromTheFirst) {
    TForm2 box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ExpectCentredOnTheScreen(box);
    box.move(10, 20);
    box.hide();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ExpectCentredOnTheScreen(box);
}

// The credit's line holds a credit of any length: a short one whole, a
// long one cut to what the label shows, whole in its tooltip.
TEST(About, ACreditOfAnyLengthFitsItsLine) {
    TForm2 box;
    const QString comma = QString::fromUtf8("© Test contributors, a rather long credit");
    const QString lead = QString::fromUtf8("Данные карты: ");
    box.SetMapCredit(comma, "ODbL 1.0");
    EXPECT_EQ(box.Label5->text(), lead + comma + ", ODbL 1.0");
    const QString longCredit = QString("Contributor, ").repeated(76);
    box.SetMapCredit(longCredit, "");
    const QString shown = box.Label5->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE((lead + longCredit).startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_GT(shown.size(), 40);
    const QRect room = box.Label5->contentsRect();
    EXPECT_LE(QFontMetrics(box.Label5->font())
                  .boundingRect(room, Qt::TextWordWrap | box.Label5->alignment(), shown)
                  .height(),
              room.height());
    EXPECT_EQ(box.Label5->toolTip(), lead + longCredit);
}

}  // namespace
