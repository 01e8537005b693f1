/*
 * Converts lengths and fonts laid out at 96 dots per inch to the widget's font DPI.
 */
#include "ui/FontScale.h"

#include <QWidget>

double FontScale(const QWidget& widget) { return widget.logicalDpiY() / 96.0; }

QFont FormFontOf(const QString& face, int pixelsAt96) {
    QFont f(face);
    // 16 pixels become 12 points, which at 144 DPI are 24 pixels.
    f.setPointSizeF(pixelsAt96 * 72.0 / 96.0);  // exactly the pixels at 96
    return f;
}

int Scaled(int length, double scale) { return qRound(length * scale); }

QRect Scaled(const QRect& r, double scale) {
    return {Scaled(r.x(), scale), Scaled(r.y(), scale), Scaled(r.width(), scale),
            Scaled(r.height(), scale)};
}
