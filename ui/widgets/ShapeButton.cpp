#include "ui/widgets/ShapeButton.h"

#include <QBitmap>
#include <QPainter>

#include "platform/DevicePixels.h"

namespace {

QImage LogicalPixels(const QImage& picture) {
    const QImage device = picture.convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = picture.devicePixelRatio();
    QImage logical(picture.deviceIndependentSize().toSize(), QImage::Format_ARGB32);
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            const QPoint at = DevicePixel(QPoint(x, y), ratio, 0.5);
            logical.setPixel(x, y, device.valid(at) ? device.pixel(at) : 0);
        }
    return logical;
}

}  // namespace

ShapeButton::ShapeButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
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
}

bool ShapeButton::hitButton(const QPoint& pos) const {
    return mask_.valid(pos) && qAlpha(mask_.pixel(pos)) > 0;
}
