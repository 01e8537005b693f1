#include "ui/widgets/ShapeButton.h"

#include <QBitmap>
#include <QPainter>

ShapeButton::ShapeButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeButton::SetPictures(const QImage& picture, const QImage& mouseMask) {
    picture_ = picture;
    mask_ = mouseMask.convertToFormat(QImage::Format_ARGB32);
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
