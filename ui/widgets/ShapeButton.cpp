#include "ui/widgets/ShapeButton.h"

#include <QBitmap>
#include <QPainter>

#include "platform/DevicePixels.h"
#include "ui/widgets/PressOnEnter.h"

using namespace tarvelin;

namespace {

// The mouse mask in logical pixels: each takes the most opaque of the device
// pixels it covers, so that the window system's mask, which is logical,
// leaves the picture's own soft edge to show through.
QImage LogicalPixels(const QImage& picture) {
    const QImage device = picture.convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = picture.devicePixelRatio();
    QImage logical(picture.deviceIndependentSize().toSize(), QImage::Format_ARGB32);
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            const QRect covered(DevicePixel(QPoint(x, y), ratio),
                                DevicePixel(QPoint(x + 1, y + 1), ratio) - QPoint(1, 1));
            QRgb most = 0;
            for (int dy = covered.top(); dy <= covered.bottom(); ++dy)
                for (int dx = covered.left(); dx <= covered.right(); ++dx)
                    if (device.valid(dx, dy) && qAlpha(device.pixel(dx, dy)) > qAlpha(most))
                        most = device.pixel(dx, dy);
            logical.setPixel(x, y, most);
        }
    return logical;
}

}  // namespace

ShapeButton::ShapeButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::ArrowCursor);
    // Tab reaches it; a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
}

void ShapeButton::keyPressEvent(QKeyEvent* e) {
    if (!PressOnEnter(*this, e)) QAbstractButton::keyPressEvent(e);
}

void ShapeButton::SetPictures(const QImage& picture, const QImage& mouseMask) {
    picture_ = picture;
    mask_ = LogicalPixels(mouseMask);
    setMask(QBitmap::fromImage(mask_.createAlphaMask()));
    update();
}

void ShapeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 40));  // a shade, not a shift
    if (hasFocus()) {
        // A ring inside the edge, where the shape lets it show: only Tab
        // gives the button the keyboard.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
}

bool ShapeButton::hitButton(const QPoint& pos) const {
    return mask_.valid(pos) && qAlpha(mask_.pixel(pos)) > 0;
}
