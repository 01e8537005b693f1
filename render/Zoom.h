#pragma once

// Zooming about a point or to a rectangle of the map image (w x h pixels):
// new views from the current one. The caller renders, and the render's
// clamping refits and keeps the view on the map.

#include <QPoint>
#include <QSize>

#include "render/View.h"

namespace tarvelin {

inline constexpr double kZoomStep = 1.4;

// One step in about image pixel p, which comes to the centre. The limit
// looks one step ahead: a scale whose next step would pass 3.6 goes to 3.6.
View ZoomInAt(const View& view, QPoint p, QSize image);
// One step out about p, which comes to the centre. No lower limit.
View ZoomOutAt(const View& view, QPoint p, QSize image);
// The rectangle from `topLeft` to `bottomRight` fills the image along its
// limiting side and is centred along the other; at most 3.6.
View ZoomToRect(const View& view, QPoint topLeft, QPoint bottomRight, QSize image);
// Zooms by `factor` about image pixel p, which stays where it is; the scale
// stays within 3.6. For the mouse wheel.
View ZoomAboutPoint(const View& view, QPoint p, double factor);

}  // namespace tarvelin
