#include <gtest/gtest.h>

#include <QBitmap>
#include <cmath>

#include "resources/Pictures.h"
#include "ui/MonochromeCursor.h"

using namespace tarvelin;

namespace {

// A bitmap's bit is set where it holds Qt::color1.
bool BitSet(const QImage& bitmap, int x, int y) {
    return bitmap.pixel(x, y) == QColor(Qt::color1).rgb();
}

// Whether a device pixel of a cursor's picture shows black.
bool Black(const QImage& picture, QPoint p) {
    const QRgb c = picture.pixel(p);
    return qAlpha(c) >= 128 && qGray(c) < 128;
}

struct CursorCase {
    const char* name;
    int slot;        // 0: the info tool's pointing hand
    QPoint hotspot;  // in logical pixels
};
const CursorCase kCursors[] = {
    {"pan", 1, {0, 0}},
    {"grab", 2, {0, 0}},
    {"zoom_in", 3, {0, 0}},
    {"zoom_out", 4, {0, 0}},
    {"left", 6, {1, 10}},
    {"up_left", 7, {1, 1}},
    {"up", 8, {10, 1}},
    {"up_right", 9, {21, 1}},
    {"right", 10, {25, 10}},
    {"down_right", 11, {21, 21}},
    {"down", 12, {10, 25}},
    {"down_left", 13, {1, 21}},
    {"pointing_hand", 0, {12, 0}},
};

QImage Picture(const CursorCase& c, QPoint* hot, qreal ratio) {
    return c.slot ? CursorPicture(c.slot, hot, ratio) : PointingHandCursorPicture(hot, ratio);
}
QCursor Cursor(const CursorCase& c, qreal ratio) {
    return c.slot ? MonochromeCursor(c.slot, ratio) : PointingHandCursor(ratio);
}

TEST(MonochromeCursor, DrawsThePictureAndLeavesTheRestSeeThrough) {
    for (const auto& c : kCursors)
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << ratio);
            QPoint hot;
            const QImage picture = Picture(c, &hot, ratio);
            const QCursor cursor = Cursor(c, ratio);
            ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
            EXPECT_EQ(cursor.hotSpot(), hot);
            // 32 logical pixels square, the hot spot in the bitmap's own pixels.
            const int side = qRound(32 * ratio);
            if (ratio == std::floor(ratio)) {
                EXPECT_EQ(hot, c.hotspot * ratio);
            }
            EXPECT_LT((QPointF(hot) / ratio - c.hotspot).manhattanLength(), 1);
            const QImage bits = cursor.bitmap().toImage(), mask = cursor.mask().toImage();
            ASSERT_EQ(bits.size(), QSize(side, side));
            ASSERT_EQ(mask.size(), QSize(side, side));
            int black = 0, white = 0, seeThrough = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const QRgb p = picture.pixel(x, y);
                    const bool opaque = qAlpha(p) >= 128, dark = qGray(p) < 128;
                    // Bit and mask: 1 1 black, 0 1 white, 0 0 see-through, 1 0 inverts the screen.
                    ASSERT_EQ(BitSet(mask, x, y), opaque) << x << "," << y;
                    ASSERT_EQ(BitSet(bits, x, y), opaque && dark) << x << "," << y;
                    black += opaque && dark;
                    white += opaque && !dark;
                    seeThrough += !opaque;
                }
            // A white shape outlined in black, on a see-through square.
            EXPECT_GT(black, 20 * ratio * ratio);
            EXPECT_GT(white, 20 * ratio * ratio);
            EXPECT_GT(seeThrough, side * side / 2);
        }
}

// The zoom band starts at the lens's centre, (14, 13) logical pixels from the
// hot spot; the cursor must show the lens there at every ratio.
TEST(MonochromeCursor, LensCentreSitsWhereTheBandStarts) {
    const QPointF centre(14, 13);
    for (int slot : {3, 4})
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " at " << ratio);
            const QCursor cursor = MonochromeCursor(slot, ratio);
            const QImage mask = cursor.mask().toImage();
            // The lens is opaque from rim to rim across its centre row and column.
            const int row = std::floor((centre.y() + 0.5) * ratio),
                      column = std::floor((centre.x() + 0.5) * ratio);
            int left = mask.width(), right = -1, top = mask.height(), bottom = -1;
            for (int x = 0; x < mask.width(); ++x)
                if (BitSet(mask, x, row)) left = std::min(left, x), right = x;
            for (int y = 0; y < mask.height(); ++y)
                if (BitSet(mask, column, y)) top = std::min(top, y), bottom = y;
            const QPointF seen =
                (QPointF(left + right + 1, top + bottom + 1) / 2 - QPointF(cursor.hotSpot())) /
                ratio;
            // Within a pixel's rounding: at one to one the rim rounds to pixel 14's centre.
            EXPECT_NEAR(seen.x(), centre.x(), 0.75);
            EXPECT_NEAR(seen.y(), centre.y(), 0.75);
        }
}

// The info click happens at the pointing hand's hot spot: the logical pixel
// at the top of its finger, in the finger's middle, at every ratio.
TEST(MonochromeCursor, PointingHandClicksWithItsFingertip) {
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "at " << ratio);
        QPoint hot;
        const QImage picture = PointingHandCursorPicture(&hot, ratio);
        EXPECT_EQ(hot.y(), 0);
        EXPECT_TRUE(Black(picture, hot)) << "the tip's outline";
        // Across the finger below its round tip.
        const int row = std::floor(3 * ratio);
        int left = hot.x(), right = hot.x();
        while (left > 0 && qAlpha(picture.pixel(left - 1, row)) >= 128) --left;
        while (right + 1 < picture.width() && qAlpha(picture.pixel(right + 1, row)) >= 128) ++right;
        const double middle = (left + right + 1) / 2.0, hotMiddle = hot.x() + ratio / 2;
        EXPECT_LE(std::abs(hotMiddle - middle), 0.5) << left << ".." << right;
        EXPECT_GT(right - left, 3 * ratio) << "a finger's width";
    }
}

}  // namespace
