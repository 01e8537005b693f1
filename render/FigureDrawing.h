#pragma once

// Drawing one figure of a layer at the current view: as it looks on the map
// (into a buffer, with the 1000-pixel margin) or highlighted (onto the map
// image, without the margin).

#include <QImage>
#include <QString>
#include <stdexcept>
#include <vector>

#include "model/Entities.h"
#include "platform/Bitmap.h"

// Fill patterns by number; pattern 0 is "BITMAP1".
extern std::vector<QImage> Patterns;
// The tile of the last patterned figure: a 70-map-unit square, stretched from its pattern.
extern QImage PatternBrush;

// A coordinate is inside the drawing window when 1 <= c <= the window's
// size on its axis: the size of the map buffer (at least 3000 x 3000).
extern int DrawWindowWidth;
extern int DrawWindowHeight;

// Pixels per logical inch of the screen, for label heights.
extern double LabelDpi;

// A figure's extent in pixels of the surface it is drawn on, its pen's reach
// (or, for a label, its longest possible reach) included.
struct PixelBox {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Draws figure `index` of `layer` onto `canvas` in buffer coordinates.
// True when the figure passed the visibility test (one coordinate of one
// point inside the window); only then is anything drawn. A figure whose
// pixels all fall outside the canvas passes the test but is not painted.
// When `box` is given and the figure is visible, it receives the figure's pixel box.
bool DrawFigure(const TLayer& layer, int index, Canvas& canvas, PixelBox* box = nullptr);

// Draws figure `index` highlighted, in image coordinates: polygons filled
// red, roads red at a quarter of their width (a polygon among the roads as
// a polygon). Texts are never highlighted.
bool DrawHighlight(const TLayer& layer, int index, Canvas& canvas, bool isRoad);

// Text in "Arial" at the canvas's font height and colour, turned
// counter-clockwise by angle tenths of a degree about its top-left (x, y).
void DrawRotatedText(Canvas& canvas, int x, int y, int angle, const QString& text);

// The label text of figure `index`, converted for display (cached per layer).
const QString& DisplayName(const TLayer& layer, int index);

// Character height in pixels of a font of `points` on the screen: rounded,
// halves away from zero.
int FontPixelHeight(int points);
