/*
 * Paints the window's title over a gradient and moves the window by the mouse. A left press first
 * offers the move to the window system; only when that declines does the bar note an offset, which
 * the move handler then follows until the release. The colours are picked at each paint from the
 * window's active state, so event() asks for a repaint when that state changes.
 */
#include "ui/widgets/CaptionBar.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

CaptionBar::CaptionBar(QWidget* parent) : QWidget(parent) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool active = window()->isActiveWindow();
    const QColor start = active ? palette().color(QPalette::Active, QPalette::Highlight)
                                : palette().color(QPalette::Dark);
    QLinearGradient fill(rect().topLeft(), rect().topRight());
    fill.setColorAt(0, start);
    fill.setColorAt(1, start.lighter(160));
    p.fillRect(rect(), fill);
    p.setPen(active ? palette().color(QPalette::Active, QPalette::HighlightedText)
                    : palette().color(QPalette::Button));
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
               window()->windowTitle());
}

bool CaptionBar::event(QEvent* e) {
    // Children hear of their window's activation as these two, not as ActivationChange.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) update();
    return QWidget::event(e);
}

void CaptionBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The window manager's own move keeps to its rules (edges, other screens).
    QWindow* handle = window()->windowHandle();
    // Once the system has taken the move, dragging_ stays false and mouseMoveEvent does nothing.
    if (handle && handle->startSystemMove()) return;
    // Global positions, since the bar's own coordinates shift along with the window it moves.
    dragOffset_ = window()->pos() - e->globalPosition().toPoint();
    dragging_ = true;
}

void CaptionBar::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) window()->move(e->globalPosition().toPoint() + dragOffset_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
}
