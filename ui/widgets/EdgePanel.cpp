/*
 * Fills panels with the button colour and edges them with one-pixel bevels. Both paint handlers
 * share Bevel, which takes its colours from the palette. EdgePanel calls it twice, the second time
 * one pixel further in and lowered.
 */
#include "ui/widgets/EdgePanel.h"

#include <QPainter>

namespace {

// One pixel of bevel around r: light top-left and dark bottom-right when raised.
void Bevel(QPainter& p, QRect r, const QPalette& pal, bool raised) {
    const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
    p.setPen(raised ? light : dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, these lines decide the colour of the top-right and bottom-left corners.
    p.setPen(raised ? dark : light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

void EdgePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    Bevel(p, rect(), palette(), true);
    Bevel(p, rect().adjusted(1, 1, -1, -1), palette(), false);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    Bevel(p, rect(), palette(), true);
}
