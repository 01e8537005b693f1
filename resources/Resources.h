#pragma once

// The program's own resources, made by code so that they can be changed:
// bitmaps by name and the string table by number.

#include <QImage>
#include <QString>

namespace tarvelin {

// "BITMAP1": the fill pattern, 21 x 20, 8 bits with a palette, black crosses
// on dark green. A null image for a name the program does not have.
// "SPLASH": the splash screen's picture, 457 x 305, decoded from its JPEG:
// the one stored at one device pixel to the pixel for a `ratio` of 1 and
// less, else the one stored at two, brought to the ratio's size where it is
// not 2, carrying the ratio.
// "BANNER": the advertisements, 1210 x 53, 24-bit; drawn at `ratio` device
// pixels to the pixel, as the pictures are (resources/Pictures.h). The
// pattern is stored pixels and comes at one to one.
QImage LoadBitmapResource(const QString& name, qreal ratio = 1);

// String 1 is the map's background colour as a decimal number, "11460846".
QString LoadStringResource(int id);

}  // namespace tarvelin
