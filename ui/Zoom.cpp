/*
 * Zooms by setting the shared Scale and moving the shared offsets to match. An offset plus an
 * image coordinate is a point's place on the scaled map. That sum is multiplied by new scale over
 * old, then less the point's wanted place in the image.
 */
#include "ui/Zoom.h"

#include <algorithm>
#include <cstdlib>

#include "model/Rounding.h"
#include "model/TownVars.h"

using tarvelin::RoundToInt32;

void ZoomInAtPoint(int x, int y, int w, int h) {
    const double s0 = Scale;
    GlobalOffX += x;
    GlobalOffY += y;
    Scale = s0 * kZoomStep;
    double k = kZoomStep;
    // From 2 the step gives 2.8, and 2.8 * 1.4 = 3.92 passes 3.6, so Scale becomes 3.6 and k 1.8.
    if (kZoomStep * Scale > kLargestScale) {
        Scale = kLargestScale;
        k = kLargestScale / s0;
    }
    GlobalOffX = RoundToInt32(GlobalOffX * k - w / 2.0);
    GlobalOffY = RoundToInt32(GlobalOffY * k - h / 2.0);
}

void ZoomOutAtPoint(int x, int y, int w, int h) {
    GlobalOffX += x;
    GlobalOffY += y;
    GlobalOffX = RoundToInt32(GlobalOffX / kZoomStep - w / 2.0);
    GlobalOffY = RoundToInt32(GlobalOffY / kZoomStep - h / 2.0);
    Scale = Scale / kZoomStep;
}

void ZoomToRectangle(int left, int top, int right, int bottom, int w, int h) {
    const double s0 = Scale;
    GlobalOffX += left;
    GlobalOffY += top;
    const double bw = std::abs(right - left), bh = std::abs(bottom - top);
    const double rx = w / (bw / s0), ry = h / (bh / s0);
    // The smaller ratio fits both sides: 200 x 100 at scale 1 in 800 x 300 gives 4 and 3, so 3,
    // with 100 pixels spare left and right.
    if (ry > rx) {
        Scale = std::min(rx, kLargestScale);
        GlobalOffX = RoundToInt32(GlobalOffX * Scale / s0);
        GlobalOffY = RoundToInt32(GlobalOffY * Scale / s0 - (h - bh * Scale / s0) / 2);
    } else {
        Scale = std::min(ry, kLargestScale);
        GlobalOffX = RoundToInt32(GlobalOffX * Scale / s0 - (w - bw * Scale / s0) / 2);
        GlobalOffY = RoundToInt32(GlobalOffY * Scale / s0);
    }
}

void ZoomAboutPoint(int x, int y, double factor) {
    const double s0 = Scale;
    Scale = std::min(s0 * factor, kLargestScale);
    const double k = Scale / s0;
    // With offset 100, x 50 and k 2 the offset becomes 250, and the point, now at 300, still shows
    // at 50.
    GlobalOffX = RoundToInt32((static_cast<double>(GlobalOffX) + x) * k - x);
    GlobalOffY = RoundToInt32((static_cast<double>(GlobalOffY) + y) * k - y);
}
