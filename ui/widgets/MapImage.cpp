#include "ui/widgets/MapImage.h"

#include <QPainter>

#include "platform/Bitmap.h"
#include "platform/ScreenCursor.h"

using namespace tarvelin;

namespace {

constexpr int kFrameWidth = 2;
// The crosshair's arms run from this far from the middle to that far.
constexpr int kCrossGap = 2, kCrossArm = 8;

}  // namespace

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
    if (ShowsFocus()) PaintFocus(p);
}

void MapImage::PaintFocus(QPainter& p) const {
    const QRegion frame = QRegion(rect()) - QRegion(rect().adjusted(kFrameWidth, kFrameWidth,
                                                                    -kFrameWidth, -kFrameWidth));
    for (const QRect& r : frame) p.fillRect(r, palette().color(QPalette::Highlight));
    if (!middleMarked_) return;
    // Four arms round the middle pixel, which stays clear; black on a white
    // backing reads on any map.
    const QPoint m(width() / 2, height() / 2);
    constexpr int length = kCrossArm - kCrossGap + 1;
    const QRect arms[] = {{m.x() + kCrossGap, m.y(), length, 1},
                          {m.x() - kCrossArm, m.y(), length, 1},
                          {m.x(), m.y() + kCrossGap, 1, length},
                          {m.x(), m.y() - kCrossArm, 1, length}};
    for (const QRect& arm : arms) p.fillRect(arm.adjusted(-1, -1, 1, 1), Qt::white);
    for (const QRect& arm : arms) p.fillRect(arm, Qt::black);
}

void MapImage::SetMiddleMarked(bool marked) {
    if (marked == middleMarked_) return;
    middleMarked_ = marked;
    update();
}

void MapImage::SetKeyboardUsed(bool used) {
    if (used == keyboardUsed_) return;
    keyboardUsed_ = used;
    update();
}

void MapImage::focusInEvent(QFocusEvent* e) {
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        SetKeyboardUsed(true);
    update();
    QWidget::focusInEvent(e);
}

void MapImage::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

// Qt grabs the mouse for the widget that took the press until the last
// button is released, so moves and the release keep coming here.
void MapImage::mousePressEvent(QMouseEvent* e) {
    SetKeyboardUsed(false);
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
    const int k = e->key();
    if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
        SetKeyboardUsed(true);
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
