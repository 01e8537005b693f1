#include "ui/widgets/MapImage.h"

#include <QPainter>

#include "platform/Bitmap.h"
#include "platform/ScreenCursor.h"

MapImage::MapImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the map, or Tab, gives it the keyboard.
    setFocusPolicy(Qt::StrongFocus);
}

void MapImage::SetCursorNumber(int number) {
    cursorNumber_ = number;
    setCursor(CursorFor(number));
}

void MapImage::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (picture_ && !picture_->IsEmpty()) {
        // From rect to rect the image's own ratio plays no part: the source is
        // in the picture's device pixels, which land on the screen's. Giving
        // the picture a ratio would copy it whole, as it shares its pixels.
        const QImage& shown = picture_->Image();
        const QRectF source(e->rect().x() * ratio_, e->rect().y() * ratio_,
                            e->rect().width() * ratio_, e->rect().height() * ratio_);
        p.drawImage(QRectF(e->rect()), shown, source);
        const QRect covered(QPoint(0, 0), (QSizeF(shown.size()) / ratio_).toSize());
        const QRegion outside = QRegion(e->rect()) - QRegion(covered);
        for (const QRect& r : outside) p.fillRect(r, palette().color(QPalette::Button));
    } else {
        p.fillRect(e->rect(), palette().color(QPalette::Button));
    }
    if (OnPaintOver) OnPaintOver(p);
}

// Qt grabs the mouse for the widget that took the press until the last
// button is released, so moves and the release keep coming here.
void MapImage::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown)
        OnMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

void MapImage::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove) OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void MapImage::mouseReleaseEvent(QMouseEvent* e) {
    if (OnMouseUp) OnMouseUp(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

void MapImage::keyPressEvent(QKeyEvent* e) {
    if (OnKeyPress) OnKeyPress(e);
    if (!e->isAccepted()) QWidget::keyPressEvent(e);
}

void MapImage::wheelEvent(QWheelEvent* e) {
    // A notch is 15 degrees (120 eighths); touchpads send smaller parts of one.
    wheelAngle_ += e->angleDelta().y();
    const int steps = wheelAngle_ / 120;
    wheelAngle_ -= steps * 120;
    if (steps != 0 && OnWheel)
        OnWheel(steps, e->position().toPoint().x(), e->position().toPoint().y());
    e->accept();
}
