/*
 * Keeps an image of the box's size in device pixels and paints it scaled back to logical size.
 */
#include "ui/widgets/PaintBox.h"

#include <QPainter>

#include "platform/DevicePixels.h"

using namespace tarvelin;

QImage& PaintBox::Canvas() {
    const QSize device = DeviceSize(size(), devicePixelRatioF());
    if (canvas_.size() != device) {
        // After a resize the old drawing stays at the top left, and any new area has the button
        // colour.
        QImage fresh(device, QImage::Format_RGB32);
        fresh.fill(palette().color(QPalette::Button));
        if (!canvas_.isNull()) QPainter(&fresh).drawImage(0, 0, canvas_);
        canvas_ = fresh;
    }
    return canvas_;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage& canvas = Canvas();
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(canvas.size()) / devicePixelRatioF()), canvas);
}
