#include "ui/widgets/PaintBox.h"

#include <QPainter>

QImage& PaintBox::Canvas() {
    if (canvas_.size() != size()) {
        QImage fresh(size(), QImage::Format_RGB32);
        fresh.fill(palette().color(QPalette::Button));
        if (!canvas_.isNull()) QPainter(&fresh).drawImage(0, 0, canvas_);
        canvas_ = fresh;
    }
    return canvas_;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Canvas());
}
