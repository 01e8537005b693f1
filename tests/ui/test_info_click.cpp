#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/Colors.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/HintObj.h"

using namespace tarvelin;

namespace {

TEST(Balloon, PlacementBorders) {
    const QSize screen(1024, 768);
    EXPECT_EQ(BalloonPlacement({100, 668}, screen), 2);
    EXPECT_EQ(BalloonPlacement({100, 669}, screen), 3);
    EXPECT_EQ(BalloonPlacement({774, 100}, screen), 2);
    EXPECT_EQ(BalloonPlacement({775, 100}, screen), 4);
    EXPECT_EQ(BalloonPlacement({775, 669}, screen), 6);
}

TEST(Balloon, TailTipTouchesThePoint) {
    const QPoint p(500, 400);
    const struct {
        int placement;
        QPoint tip;
    } cases[] = {{2, p}, {4, p}, {3, p + QPoint(0, 4)}, {6, p + QPoint(0, 4)}};
    for (const auto& c : cases) {
        const QRect r = BalloonRect(c.placement, p);
        EXPECT_EQ(r.size(), QSize(250, 100));
        const QPolygon tail = BalloonTail(c.placement, {250, 104});
        EXPECT_EQ(r.topLeft() + tail[1], c.tip) << c.placement;
    }
}

TEST(Balloon, ClosesWhenThePointerLeavesTheShape) {
    QWidget owner;
    TMyHint hint(&owner);
    hint.ActivateHint(QRect(100, 100, 0, 0), "Улица Садовая");
    ASSERT_EQ(hint.Placement, 2);
    ASSERT_EQ(hint.size(), QSize(250, 104));
    EXPECT_TRUE(hint.CloseTimer->isActive());
    EXPECT_EQ(hint.pos(), QPoint(85, 100));
    const struct {
        const char* name;
        QPoint at;
        bool closes;
    } cases[] = {
        {"on_the_tail", {20, 15}, false},
        {"in_the_body", {120, 50}, false},
        {"empty_upper_band_beside_the_tail", {150, 10}, true},
        {"empty_lower_band", {120, 95}, true},
        {"off_the_window", {300, 50}, true},
        {"above", {20, -3}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(hint.ClosesAt(c.at), c.closes) << c.name;
    // The tail's outline in the upper band reads black and closes it.
    int outline = -1;
    for (int x = 16; x < 70 && outline < 0; ++x)
        if (hint.ColorAt({x, 10}) == 0) outline = x;
    ASSERT_GT(outline, 0);
    EXPECT_TRUE(hint.ClosesAt({outline, 10}));
    EXPECT_FALSE(hint.ClosesAt({outline - 3, 10}));  // inside the tail
    EXPECT_EQ(hint.ColorAt({20, 15}), kBalloonColor);
    EXPECT_EQ(hint.ColorAt({150, 10}), kInvalidColor);
    EXPECT_EQ(hint.ColorAt({0, 50}), 0);
    hint.ReleaseBalloon();
    EXPECT_FALSE(hint.isVisible());
}

// Black pixels in a row of a picture from `from` towards `step`, after the
// balloon colour there: the outline's thickness where the line crosses it.
int RunOfBlack(const QImage& image, QPoint from, QPoint step) {
    QPoint at = from;
    while (image.valid(at) && image.pixel(at) != qRgb(0, 0, 0)) at += step;
    int run = 0;
    for (; image.valid(at) && image.pixel(at) == qRgb(0, 0, 0); at += step) ++run;
    return run;
}

// The bounds of the dark pixels inside the body, clear of the outline, in logical pixels.
QRectF TextBox(const QImage& picture) {
    const qreal ratio = picture.devicePixelRatio();
    QRect box;
    for (int y = static_cast<int>(28 * ratio); y < 75 * ratio; ++y)
        for (int x = static_cast<int>(5 * ratio); x < 245 * ratio; ++x)
            if (qGray(picture.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return QRectF(QPointF(box.topLeft()) / ratio, QSizeF(box.size()) / ratio);
}

TEST(Balloon, OutlineIsOneLogicalPixelThickAtEveryRatio) {
    QWidget owner;
    TMyHint hint(&owner);
    hint.ActivateHint(QRect(100, 100, 0, 0), "Улица Садовая");
    const struct {
        qreal ratio;
        int thickness;  // device pixels
    } cases[] = {{1, 1}, {1.25, 1}, {1.5, 2}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.ratio);
        const QImage picture = hint.Picture(c.ratio);
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
        ASSERT_EQ(picture.size(), hint.size() * c.ratio);
        // Across the body's left and right edges at mid height, down to its
        // top and up to its bottom right of the tail.
        const int row = static_cast<int>((60 + 0.5) * c.ratio),
                  column = static_cast<int>((150 + 0.5) * c.ratio);
        const int w = picture.width(), h = picture.height();
        EXPECT_EQ(RunOfBlack(picture, {0, row}, {1, 0}), c.thickness);
        EXPECT_EQ(RunOfBlack(picture, {w - 1, row}, {-1, 0}), c.thickness);
        EXPECT_EQ(RunOfBlack(picture, {column, 0}, {0, 1}), c.thickness);
        EXPECT_EQ(RunOfBlack(picture, {column, h - 1}, {0, -1}), c.thickness);
        // The text keeps its place and size in logical pixels.
        const QRectF text = TextBox(picture), base = TextBox(hint.Picture(1));
        EXPECT_NEAR(text.left(), base.left(), 1.5);
        EXPECT_NEAR(text.top(), base.top(), 1.5);
        EXPECT_NEAR(text.right(), base.right(), 1.5);
        EXPECT_NEAR(text.bottom(), base.bottom(), 1.5);
    }
}

// How far device pixel p lies from the nearest pixel outside `shape`,
// centre to centre, looking no further than `limit`.
double DistanceOutside(const QRegion& shape, QPoint p, int limit) {
    double nearest = limit + 1;
    for (int dy = -limit; dy <= limit; ++dy)
        for (int dx = -limit; dx <= limit; ++dx)
            if (!shape.contains(p + QPoint(dx, dy)))
                nearest = std::min(nearest, std::hypot(dx, dy));
    return nearest;
}

TEST(Balloon, OutlineIsAsThickOnTheTailAndTheCornersAsOnTheEdges) {
    QWidget owner;
    TMyHint hint(&owner);
    hint.ActivateHint(QRect(100, 100, 0, 0), " ");  // no text to tell from the outline
    const struct {
        qreal ratio;
        int thickness;  // device pixels
    } cases[] = {{1, 1}, {1.5, 2}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.ratio);
        const QImage picture = hint.Picture(c.ratio);
        // The shape as the window system is given it, in device pixels.
        const QRegion shape = QTransform::fromScale(c.ratio, c.ratio).map(hint.FrameRegion);
        int thin = 0, thick = 0;
        for (const QRect& r : shape)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const bool black = picture.pixel(x, y) == qRgb(0, 0, 0);
                    const double away = DistanceOutside(shape, {x, y}, c.thickness + 1);
                    thin += away <= c.thickness && !black;
                    thick += away >= c.thickness + 1 && black;
                }
        EXPECT_EQ(thin, 0) << "body colour within the outline's thickness of the edge";
        EXPECT_EQ(thick, 0) << "outline a pixel beyond its thickness from the edge";
    }
}

class InfoClick : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0xFFFFFF);
        map.Style(2, 0x8090A0, 0x405060);
        map.Style(3, 0, 0x202020);
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Polygon(1, 0, {{0, 0}, {3000, 0}, {3000, 40}, {0, 40}});
        map.Polygon(1, 0, {{2999, 2999}, {3000, 3000}, {2999, 3000}});
        map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}},
                    "\xD1\xE0\xE4\xEE\xE2\xE0\xFF 1");
        map.Polygon(2, 0, {{300, 100}, {400, 100}, {400, 200}, {300, 200}}, " ");
        map.Polygon(2, 0, {{500, 100}, {600, 100}, {600, 200}, {500, 200}},
                    "\xD1\xE0\xE4\xEE\xE2\xE0\xFF 1");
        map.Polyline(0, 0, {{0, 300}, {900, 300}}, 20, "Road");
        map.Polygon(2, 0, {{460, 330}, {540, 330}, {540, 380}, {460, 380}},
                    "\xD1\xE0\xE4\xEE\xE2\xE0\xFF 3");  // under the image's middle
        map.Text(3, 700, 110, 30, 0, "12");
        shell = std::make_unique<fixture::Shell>(map.Shared(), View{1, 0, 0});
        shell->SetImageSize(1000, 700);
        ASSERT_EQ(shell->CurrentView(), (View{1, 0, 0}));
        shell->form.ToolButton[4]->click();
    }
    const FigureRefs& Selection() const { return shell->form.Display().Selection(); }
    void Click(Qt::MouseButton b, QPoint p) { QTest::mouseClick(shell->form.Image1, b, {}, p); }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

TEST_F(InfoClick, BuildingSelectsItsNameAndOpensTheBalloon) {
    Click(Qt::LeftButton, {150, 150});
    ASSERT_EQ(Selection().size(), 2u);
    EXPECT_EQ(Selection()[1]->Index, 2);
    ASSERT_TRUE(shell->form.InfoHint->isVisible());
    EXPECT_EQ(shell->form.InfoHint->BalloonText, QString::fromUtf8("Садовая 1"));
    EXPECT_EQ(shell->form.Display().ImagePicture().GetCanvas().Pixel(550, 150),
              kRed);  // shown after the click
    // A click on the red highlight finds it again.
    shell->form.InfoHint->ReleaseBalloon();
    Click(Qt::LeftButton, {560, 160});
    EXPECT_EQ(Selection().size(), 2u);
    EXPECT_TRUE(shell->form.InfoHint->isVisible());
}

TEST_F(InfoClick, BlankNameChangesNothing) {
    Click(Qt::LeftButton, {150, 150});
    shell->form.InfoHint->ReleaseBalloon();
    Click(Qt::LeftButton, {350, 150});
    EXPECT_EQ(Selection().size(), 2u);
    EXPECT_FALSE(shell->form.InfoHint->isVisible());
}

TEST_F(InfoClick, BackgroundAndLabelsClearTheSelection) {
    for (QPoint p : {QPoint(800, 600), QPoint(712, 125)}) {
        Click(Qt::LeftButton, {150, 150});
        shell->form.InfoHint->ReleaseBalloon();
        ASSERT_FALSE(Selection().empty());
        Click(Qt::LeftButton, p);
        EXPECT_TRUE(Selection().empty()) << p.x();
        EXPECT_FALSE(shell->form.InfoHint->isVisible());
    }
}

TEST_F(InfoClick, RoadsAreSelectedAndARightClickDoesNothing) {
    Click(Qt::LeftButton, {450, 300});
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection()[0]->Layer, &map.Layer(0));
    const uint64_t renders = shell->form.Display().RenderCount();
    Click(Qt::RightButton, {150, 150});
    EXPECT_EQ(Selection()[0]->Layer, &map.Layer(0));
    EXPECT_EQ(shell->form.Display().RenderCount(), renders);
}

// The info tool's keyboard route: Enter, or I (Ш when the keyboard types
// Russian), on the focused map clicks the image's middle.
TEST_F(InfoClick, EnterOnTheMapClicksItsMiddle) {
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_I), 0x0428}) {
        SCOPED_TRACE(key);
        shell->form.ToolButton[7]->click();  // nothing selected
        shell->form.InfoHint->ReleaseBalloon();
        // As a key event: QTest types Latin keys only.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(shell->form.Image1, &press);
        ASSERT_EQ(Selection().size(), 1u);
        EXPECT_EQ(Selection()[0]->Index, 3);
        ASSERT_TRUE(shell->form.InfoHint->isVisible());
        EXPECT_EQ(shell->form.InfoHint->BalloonText, QString::fromUtf8("Садовая 3"));
        // Its tail on the middle, as a click there puts it.
        EXPECT_EQ(shell->form.InfoHint->geometry().topLeft(),
                  shell->form.Image1->mapToGlobal(QPoint(500 - 15, 350)));
    }
    // With another tool Enter clicks nothing.
    shell->form.ToolButton[7]->click();
    shell->form.InfoHint->ReleaseBalloon();
    shell->form.ToolButton[1]->click();
    QTest::keyClick(shell->form.Image1, Qt::Key_Return);
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(shell->form.InfoHint->isVisible());
}

}  // namespace
