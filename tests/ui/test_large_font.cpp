// The program's windows with the system's text set larger (this suite's
// program runs at a font DPI of 144, one and a half times the default, with
// the screen's pixels as they are): the controls that hold text grow with it,
// and still nothing stands over anything else.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFontInfo>
#include <QTest>

#include "platform/Cp1251.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/FontScale.h"
#include "ui/HintObj.h"

using namespace tarvelin;

namespace {

class LargeFont : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Polygon(1, 0, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
        map.Style(0, 0xFFFFFF, 0xFFFFFF);
        map.Polyline(0, 0, {{100, 100}, {900, 100}}, 10, cp1251::FromUtf8("Улица Садовая"));
        shell = std::make_unique<fixture::Shell>(map.Shared());
        ASSERT_EQ(FontScale(shell->form), 1.5) << "the suite runs at a font DPI of 144";
        ASSERT_EQ(shell->form.devicePixelRatioF(), 1);
    }
    TForm1& Form() { return shell->form; }
    void Resize(int width) {
        Form().setWindowState(Qt::WindowNoState);
        Form().resize(width, 700);
        Form().FormResize();
    }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

int PixelsOf(const QWidget& w) { return QFontInfo(w.font()).pixelSize(); }

TEST_F(LargeFont, TheMainWindowsTextAndItsControlsGrow) {
    Resize(1600);
    TForm1& f = Form();
    EXPECT_GE(PixelsOf(*f.Search), 16);  // 11 pixels at the default size
    EXPECT_GE(PixelsOf(*f.Label1), 28);  // 19
    EXPECT_EQ(f.abcEdgePanel1->height(), 86);
    EXPECT_EQ(f.Panel1->y(), 86);
    EXPECT_EQ(f.StreetName->height(), 33);
    EXPECT_EQ(f.HouseN->height(), 33);
    EXPECT_EQ(f.Search->height(), 33);
    EXPECT_EQ(f.Label2->height(), 36);
    // A row of a list is 16 pixels at the default size.
    EXPECT_EQ(f.StreetName->view()->sizeHintForRow(0), 24);
    // The suggestions in the field's font, not the application's.
    EXPECT_EQ(f.Search->completer()->popup()->font(), f.Search->font());
    // The pictures keep their size.
    EXPECT_EQ(f.ToolButton[1]->size(), QSize(52, 51));
    EXPECT_EQ(f.SButton->size(), QSize(45, 45));
    // Every label's text whole, and no control over another.
    for (QLabel* label : {f.Label1, f.Label2})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    const std::vector<QWidget*> controls = {f.ToolBar1, f.Label1, f.StreetName,
                                            f.Label2,   f.HouseN, f.Search};
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(f.abcEdgePanel1->rect().contains(controls[i]->geometry())) << i;
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << j;
    }
    EXPECT_TRUE(f.Banner->isVisible());
    EXPECT_EQ(f.Banner->x(), f.Search->geometry().right() + 5);
}

TEST_F(LargeFont, TheSmallestWindowGrowsWithTheControls) {
    Resize(400);
    TForm1& f = Form();
    EXPECT_EQ(f.width(), f.minimumWidth());
    EXPECT_EQ(f.Search->geometry().right() + 1, f.width() - 4);
    EXPECT_GT(f.Search->width(),
              f.Search->fontMetrics().horizontalAdvance(f.Search->placeholderText()));
    EXPECT_EQ(f.Search->x(), 734);  // 634 at the default size
}

TEST_F(LargeFont, TheBalloonGrowsWithItsText) {
    TMyHint& balloon = *Form().InfoHint;
    EXPECT_EQ(balloon.size(), QSize(375, 154));  // 250 x 104 at the default size
    balloon.ActivateHint(QRect(300, 300, 0, 0), QString::fromUtf8("Кривоколенный Переулок 12/1"));
    EXPECT_EQ(balloon.Placement, 2);
    // The tail's tip on the point, the body below the band above it.
    EXPECT_EQ(balloon.geometry().topLeft(), QPoint(300 - 23, 300));
    EXPECT_EQ(balloon.ColorAt(QPoint(30, 15)), kBalloonColor);    // the tail
    EXPECT_EQ(balloon.ColorAt(QPoint(200, 20)), kInvalidColor);   // the band beside it
    EXPECT_EQ(balloon.ColorAt(QPoint(200, 100)), kBalloonColor);  // the body
    // The name fits on its line, its font grown: 10 points are 20 pixels here.
    EXPECT_EQ(QFontInfo(balloon.BalloonFont).pixelSize(), 20);
    EXPECT_LT(QFontMetrics(balloon.BalloonFont).horizontalAdvance(balloon.BalloonText),
              balloon.width() - 30);
    balloon.ReleaseBalloon();
}

TEST_F(LargeFont, TheAboutBoxGrows) {
    TForm2& box = shell->about;
    EXPECT_EQ(box.Client->size(), QSize(554, 453));  // 369 x 302
    EXPECT_EQ(box.Button1->geometry(), QRect(221, 408, 113, 38));
    EXPECT_EQ(box.Image1->geometry(), QRect(12, 12, 524, 366));
    EXPECT_EQ(box.Image1->pixmap().deviceIndependentSize().toSize(), QSize(524, 366));
    EXPECT_GE(PixelsOf(*box.Label1), 16);
    for (QLabel* label : {box.Label2, box.Label4})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    EXPECT_EQ(box.Caption->width(), box.Client->width());
    EXPECT_EQ(box.Caption->geometry().bottom() + 1, box.Client->y());
}

}  // namespace
