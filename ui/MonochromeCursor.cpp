#include "ui/MonochromeCursor.h"

#include <QBitmap>

#include "resources/Pictures.h"

using namespace tarvelin;

namespace {

// A bitmap's bit 1 is Qt::color1 (black), but QBitmap::fromImage goes by the
// colour table, and a Format_Mono image's default table maps index 1 to white.
QImage ClearBits(QSize size) {
    QImage bits(size, QImage::Format_Mono);
    bits.setColor(0, QColor(Qt::color0).rgb());
    bits.setColor(1, QColor(Qt::color1).rgb());
    bits.fill(0);
    return bits;
}

QCursor FromPicture(const QImage& picture, QPoint hot) {
    // Bitmap and mask: 1 and 1 is black, 0 and 1 white, 0 and 0 see-through.
    QImage bits = ClearBits(picture.size()), mask = ClearBits(picture.size());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qAlpha(c) < 128) continue;
            mask.setPixel(x, y, 1);
            if (qGray(c) < 128) bits.setPixel(x, y, 1);
        }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hot.x(), hot.y());
}

}  // namespace

QCursor MonochromeCursor(int slot, qreal ratio) {
    QPoint hot;
    const QImage picture = CursorPicture(slot, &hot, ratio);
    return FromPicture(picture, hot);
}

QCursor PointingHandCursor(qreal ratio) {
    QPoint hot;
    const QImage picture = PointingHandCursorPicture(&hot, ratio);
    return FromPicture(picture, hot);
}
