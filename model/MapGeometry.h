#pragma once

// The plain values of map geometry: a point of a figure, and the integer
// rectangle and point that bounds and centres are given in.

#include <cstdint>

namespace tarvelin {

// One corner of a polygon or polyline, in map units (x right, y down).
struct TMyPoint {
    float X = 0;
    float Y = 0;
};

// Integer rectangle in map units; Right and Bottom are the largest
// coordinates themselves, not one beyond.
struct TMapRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TMapRect&, const TMapRect&) = default;
};

struct TMapPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TMapPoint&, const TMapPoint&) = default;
};

}  // namespace tarvelin
