/*
 * Computes new views by treating the map offset plus an image pixel as a position in scaled map
 * pixels, multiplying it by the ratio of the new scale to the old, and then choosing where in the
 * image that position goes.
 */
#include "render/Zoom.h"

#include <algorithm>
#include <cstdlib>

namespace tarvelin {

using tarvelin::RoundToInt32;

View ZoomInAt(const View& view, QPoint p, QSize image) {
    View v = view;
    const double s0 = v.Scale;
    v.GlobalOffX += p.x();
    v.GlobalOffY += p.y();
    v.Scale = s0 * kZoomStep;
    double k = kZoomStep;
    // The scale already holds one step here, so this tests the next. From 2 it is 2.8, and 2.8 *
    // 1.4 = 3.92 passes 3.6, so the scale becomes 3.6 and k = 1.8.
    if (kZoomStep * v.Scale > kLargestScale) {
        v.Scale = kLargestScale;
        k = kLargestScale / s0;
    }
    v.GlobalOffX = RoundToInt32(v.GlobalOffX * k - image.width() / 2.0);
    v.GlobalOffY = RoundToInt32(v.GlobalOffY * k - image.height() / 2.0);
    return v;
}

View ZoomOutAt(const View& view, QPoint p, QSize image) {
    View v = view;
    v.GlobalOffX += p.x();
    v.GlobalOffY += p.y();
    v.GlobalOffX = RoundToInt32(v.GlobalOffX / kZoomStep - image.width() / 2.0);
    v.GlobalOffY = RoundToInt32(v.GlobalOffY / kZoomStep - image.height() / 2.0);
    v.Scale = v.Scale / kZoomStep;
    return v;
}

View ZoomToRect(const View& view, QPoint topLeft, QPoint bottomRight, QSize image) {
    View v = view;
    const int w = image.width(), h = image.height();
    const double s0 = v.Scale;
    v.GlobalOffX += topLeft.x();
    v.GlobalOffY += topLeft.y();
    const double bw = std::abs(bottomRight.x() - topLeft.x());
    const double bh = std::abs(bottomRight.y() - topLeft.y());
    // Each is the scale at which one side fills the image; the smaller one wins. At s0 = 1, a 400
    // x 200 rectangle in an 800 x 600 image gives 2 and 3, so the scale is 2 and 100 pixels remain
    // above and below.
    const double rx = w / (bw / s0), ry = h / (bh / s0);
    if (ry > rx) {
        v.Scale = std::min(rx, kLargestScale);
        v.GlobalOffX = RoundToInt32(v.GlobalOffX * v.Scale / s0);
        v.GlobalOffY = RoundToInt32(v.GlobalOffY * v.Scale / s0 - (h - bh * v.Scale / s0) / 2);
    } else {
        v.Scale = std::min(ry, kLargestScale);
        v.GlobalOffX = RoundToInt32(v.GlobalOffX * v.Scale / s0 - (w - bw * v.Scale / s0) / 2);
        v.GlobalOffY = RoundToInt32(v.GlobalOffY * v.Scale / s0);
    }
    return v;
}

View ZoomAboutPoint(const View& view, QPoint p, double factor) {
    View v = view;
    const double s0 = v.Scale;
    v.Scale = std::min(s0 * factor, kLargestScale);
    // Taken from the capped scale, not from `factor`, or the point would drift at the limit.
    const double k = v.Scale / s0;
    v.GlobalOffX = RoundToInt32((static_cast<double>(v.GlobalOffX) + p.x()) * k - p.x());
    v.GlobalOffY = RoundToInt32((static_cast<double>(v.GlobalOffY) + p.y()) * k - p.y());
    return v;
}

}  // namespace tarvelin
