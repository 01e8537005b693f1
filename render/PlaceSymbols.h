#pragma once

// A place's symbol, drawn by code: a disc of its kind's colour with a white
// rim and a white picture of the kind inside (a cross for a pharmacy, a cup
// for a café…), aliased like everything else on the map, so that its pixels
// are the same on every machine.

#include <QImage>
#include <QPoint>
#include <QRect>

#include "model/PlaceKinds.h"
#include "platform/Bitmap.h"
#include "platform/Colors.h"

namespace tarvelin {

// The disc's radius in logical pixels, its rim included.
inline constexpr int kPlaceSymbolRadius = 8;

// The device pixels the symbol of radius `radius` (device pixels) centred on
// `centre` covers.
QRect PlaceSymbolBox(QPoint centre, int radius);

// The symbol as a picture of its own, transparent around it and centred in
// it: its disc `radius` device pixels wide and filled with `disc`; with
// `highlighted`, on a red disc three logical pixels wider (`ratio` device
// pixels to the logical one). Colours as a pixel of `format` holds them.
QImage PlaceSymbolPicture(int radius, double ratio, PlaceSymbol symbol, TColor disc,
                          bool highlighted, PixelFormat format);

// Draws such a picture centred on `centre` (device pixels of the canvas).
void DrawPlaceSymbol(Canvas& canvas, QPoint centre, const QImage& picture);

}  // namespace tarvelin
