// The map image's focus frame and crosshair: shown with the keyboard's
// focus once a key has been used, gone at a click; drawn over the picture,
// never into it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/Bitmap.h"
#include "ui/widgets/MapImage.h"

using namespace tarvelin;

namespace {

constexpr QRgb kMap = 0xFFEEE0AE;  // the picture's one colour

class MapImageFocus : public testing::Test {
  protected:
    void SetUp() override {
        picture.GetCanvas().Painter().fillRect(0, 0, 201, 101, QColor::fromRgb(kMap));
        picture.GetCanvas().End();
        before = picture.Image().copy();
        field = new QLineEdit(&window);
        image = new MapImage(&window);
        image->setGeometry(0, 30, 201, 101);
        image->SetPicture(&picture);
        window.resize(201, 131);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QRgb Shown(int x, int y) const { return image->grab().toImage().pixel(x, y); }
    QRgb Highlight() const { return image->palette().color(QPalette::Highlight).rgb(); }
    // The frame: two pixels along every edge, the picture inside it.
    void ExpectFrame(bool shown) const {
        const QImage shot = image->grab().toImage();
        const QRgb edge = shown ? Highlight() : kMap;
        for (QPoint p : {QPoint(0, 0), QPoint(1, 50), QPoint(100, 99), QPoint(200, 100)})
            EXPECT_EQ(shot.pixel(p), edge) << p.x() << "," << p.y();
        for (QPoint p : {QPoint(2, 2), QPoint(198, 50), QPoint(100, 98)})
            EXPECT_EQ(shot.pixel(p), kMap) << p.x() << "," << p.y();
        EXPECT_EQ(image->ShowsFocus(), shown);
        EXPECT_EQ(picture.Image(), before);  // the map's own pixels stay the map
    }

    Bitmap picture{201, 101, PixelFormat::Rgb24};
    QImage before;
    QWidget window;
    QLineEdit* field;
    MapImage* image;
};

TEST_F(MapImageFocus, TheFrameShowsOnceTheKeyboardIsUsedAndAClickHidesIt) {
    image->setFocus();  // as at start: the focus, but no key used yet
    ASSERT_TRUE(image->hasFocus());
    ExpectFrame(false);
    QTest::keyClick(image, Qt::Key_Right);
    ExpectFrame(true);
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(50, 50));
    ExpectFrame(false);
    QTest::keyClick(image, Qt::Key_Control);  // a modifier alone is not the keyboard used
    ExpectFrame(false);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);  // Tab to it
    ASSERT_TRUE(image->hasFocus());
    ExpectFrame(true);
    field->setFocus();  // and away
    ExpectFrame(false);
}

TEST_F(MapImageFocus, TheCrosshairMarksTheMiddleWithTheFrame) {
    image->SetMiddleMarked(true);
    image->setFocus();
    EXPECT_EQ(Shown(102, 50), kMap);  // no key used: no crosshair either
    QTest::keyClick(image, Qt::Key_Down);
    const QPoint m(100, 50);
    const QImage shot = image->grab().toImage();
    EXPECT_EQ(shot.pixel(m), kMap);  // the point itself stays in sight
    for (QPoint arm : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        for (int d = 2; d <= 8; ++d) EXPECT_EQ(shot.pixel(m + arm * d), 0xFF000000u) << d;
        EXPECT_EQ(shot.pixel(m + arm * 9), 0xFFFFFFFFu);  // the backing beyond the arm
        EXPECT_EQ(shot.pixel(m + arm * 10), kMap);
    }
    EXPECT_EQ(shot.pixel(m + QPoint(5, 1)), 0xFFFFFFFFu);  // beside an arm
    EXPECT_EQ(picture.Image(), before);
    image->SetMiddleMarked(false);
    EXPECT_EQ(Shown(102, 50), kMap);
}

}  // namespace
