#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "resources/Pictures.h"
#include "ui/widgets/ShapeButton.h"

using namespace tarvelin;

namespace {

int Area(const QRegion& region) {
    int area = 0;
    for (const QRect& r : region) area += r.width() * r.height();
    return area;
}

// The mouse area comes from the picture's transparency in logical pixels,
// whatever the picture's device pixel ratio: the round button's own disc.
TEST(ShapeButton, MouseAreaIsThePictureAtEveryRatio) {
    ShapeButton one;
    one.SetPictures(AboutButtonPicture(), AboutButtonPicture());
    const QRegion disc = one.mask();
    ASSERT_GT(Area(disc), 1200);  // a disc 43 across is 1452
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "at " << ratio);
        QWidget window;
        auto* button = new ShapeButton(&window);
        const QImage picture = AboutButtonPicture(ratio);
        button->SetPictures(picture, picture);
        EXPECT_EQ(button->sizeHint(), QSize(45, 45));
        button->resize(button->sizeHint());
        // At most the rim's pixels round the other way.
        EXPECT_LT(Area(button->mask() ^ disc), 4 * 45);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));  // a corner, outside the disc
        EXPECT_EQ(clicked.count(), 0);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 22));  // inside, near the right
        EXPECT_EQ(clicked.count(), 1);
    }
}

}  // namespace
