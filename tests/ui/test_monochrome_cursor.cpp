#include <gtest/gtest.h>

#include <QBitmap>

#include "resources/Pictures.h"
#include "ui/MonochromeCursor.h"

namespace {

// A bitmap's bit is set where it holds Qt::color1.
bool BitSet(const QImage& bitmap, int x, int y) {
    return bitmap.pixel(x, y) == QColor(Qt::color1).rgb();
}

TEST(MonochromeCursor, DrawsThePictureAndLeavesTheRestSeeThrough) {
    const struct {
        const char* name;
        int slot;
        QPoint hotspot;
    } cases[] = {
        {"pan", 1, {0, 0}},           {"grab", 2, {0, 0}},      {"zoom_in", 3, {0, 0}},
        {"zoom_out", 4, {0, 0}},      {"left", 6, {1, 10}},     {"up_left", 7, {1, 1}},
        {"up", 8, {10, 1}},           {"up_right", 9, {21, 1}}, {"right", 10, {25, 10}},
        {"down_right", 11, {21, 21}}, {"down", 12, {10, 25}},   {"down_left", 13, {1, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPoint hot;
        const QImage picture = CursorPicture(c.slot, &hot);
        const QCursor cursor = MonochromeCursor(c.slot);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), c.hotspot);
        const QImage bits = cursor.bitmap().toImage(), mask = cursor.mask().toImage();
        ASSERT_EQ(bits.size(), QSize(32, 32));
        ASSERT_EQ(mask.size(), QSize(32, 32));
        int black = 0, white = 0, seeThrough = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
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
        EXPECT_GT(black, 20);
        EXPECT_GT(white, 20);
        EXPECT_GT(seeThrough, 32 * 32 / 2);
    }
}

}  // namespace
