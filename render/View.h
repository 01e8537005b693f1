#pragma once

// Where the map image looks: the view as a value, and the view maths as
// functions of it, of the map's bounds and of the image's size.

#include <QPoint>
#include <QSize>
#include <cstdint>

#include "model/Rounding.h"
#include "model/TownMap.h"

namespace tarvelin {

// Margin of the map buffer: the image's top-left pixel at the last render is
// buffer pixel (1000, 1000).
inline constexpr int kBufferMargin = 1000;

// The largest scale: zooming in and find street go no further, and a stored
// view above it is brought down to it.
inline constexpr double kLargestScale = 3.6;

struct View {
    double Scale = 0;        // image pixels per map unit
    int32_t GlobalOffX = 0;  // scaled-map x (map x x Scale) of the image's left column
    int32_t GlobalOffY = 0;  // scaled-map y of the image's top row

    // Map -> buffer: the margin is added before the one rounding, halves to
    // even; at a device pixel ratio, in device pixels (times 1 is exact).
    int32_t MapToBufferX(double x, double ratio = 1) const {
        return tarvelin::RoundToInt32((x * Scale - GlobalOffX + kBufferMargin) * ratio);
    }
    int32_t MapToBufferY(double y, double ratio = 1) const {
        return tarvelin::RoundToInt32((y * Scale - GlobalOffY + kBufferMargin) * ratio);
    }
    // Map -> image.
    int32_t MapToImageX(double x, double ratio = 1) const {
        return tarvelin::RoundToInt32((x * Scale - GlobalOffX) * ratio);
    }
    int32_t MapToImageY(double y, double ratio = 1) const {
        return tarvelin::RoundToInt32((y * Scale - GlobalOffY) * ratio);
    }
    // Image -> map.
    double ImageToMapX(int32_t column) const {
        return (static_cast<double>(column) + GlobalOffX) / Scale;
    }
    double ImageToMapY(int32_t row) const {
        return (static_cast<double>(row) + GlobalOffY) / Scale;
    }

    friend bool operator==(const View&, const View&) = default;
};

// The view with the scale at which the map just covers the image (the larger
// of the two ratios); the offsets are kept. An axis whose extent is 0 is left
// out; with both 0, the scale is 1.
View FitWholeMap(View view, const MapBounds& map, QSize image);

// The view refitted when the map no longer covers the image, then with its
// offsets kept on the map. The first step of every render.
View ClampView(View view, const MapBounds& map, QSize image);

// The view a pan shows: the offsets where the pan began, moved by the shift.
inline View PannedBy(View origin, QPoint shift) {
    origin.GlobalOffX += shift.x();
    origin.GlobalOffY += shift.y();
    return origin;
}

}  // namespace tarvelin
