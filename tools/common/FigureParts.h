#pragma once

// What the city generator and the OpenStreetMap import both hand to
// LayerBuilder: style colours from their parts, and figure points from
// their own kinds of point.

#include <cstdint>
#include <vector>

#include "model/MapGeometry.h"

// A style colour from red, green and blue of 0 to 255 each: 0x00BBGGRR.
inline int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Points of any kind with double x and y, as a figure's points in map units.
template <class XY>
std::vector<tarvelin::TMyPoint> ToPoints(const std::vector<XY>& points) {
    std::vector<tarvelin::TMyPoint> out;
    out.reserve(points.size());
    for (const XY& p : points) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}
