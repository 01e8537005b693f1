#pragma once

// The system font's size. The forms are laid out for fonts given in pixels
// at 96 dots per inch; a desktop set to larger text (a higher font DPI)
// makes those fonts larger by its DPI over 96, and the controls that hold
// text grow with them. At 96 nothing changes, to the pixel.

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// The widget's screen's font DPI over 96: 1 at the default, 1.5 at 144.
double FontScale(const QWidget& widget);

// A font of `face` that is `pixelsAt96` pixels high at 96 dots per inch and
// follows the font DPI (it is given in points).
QFont FormFontOf(const QString& face, int pixelsAt96);

// A length of the forms' layout at the scale, rounded to whole pixels.
int Scaled(int length, double scale);
QRect Scaled(const QRect& r, double scale);
