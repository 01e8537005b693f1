#pragma once

// Zooming about a point or to a rectangle of the map image (W x H pixels).
// They only set Scale and the offsets; the caller renders, and the render's
// clamping refits and keeps the view on the map.

#include "render/View.h"

inline constexpr double kZoomStep = 1.4;

// One step in about image pixel (x, y), which comes to the centre. The limit
// looks one step ahead: a scale whose next step would pass 3.6 goes to 3.6.
void ZoomInAtPoint(int x, int y, int w, int h);
// One step out about (x, y), which comes to the centre. No lower limit.
void ZoomOutAtPoint(int x, int y, int w, int h);
// Zooms by `factor` about image pixel (x, y), which stays where it is; the
// scale stays within 3.6. For the mouse wheel.
void ZoomAboutPoint(int x, int y, double factor);
// The rectangle from (left, top) to (right, bottom) fills the image along its
// limiting side and is centred along the other; at most 3.6.
void ZoomToRectangle(int left, int top, int right, int bottom, int w, int h);
