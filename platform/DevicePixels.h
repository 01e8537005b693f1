#pragma once

// Logical pixels against device pixels, at a device pixel ratio (device
// pixels to the logical pixel: 1, 1.25, 1.5, 2, 3, ...). A screen's ratio
// need not be a fraction that doubles hold exactly, so a product a hair off
// a whole number counts as that whole number.

#include <QPoint>
#include <QSize>
#include <cmath>

namespace tarvelin {

namespace device_pixels_detail {
inline constexpr double kSlack = 1e-6;
}

// The device pixels that `logical` pixels take, rounded to the nearest (a
// half up), as Qt rounds a window's or an icon's size: a picture of this
// size is exactly what a widget of `logical` pixels shows.
inline int DeviceLength(int logical, double ratio) {
    return static_cast<int>(std::floor(logical * ratio + 0.5 + device_pixels_detail::kSlack));
}
inline QSize DeviceSize(QSize logical, double ratio) {
    return {DeviceLength(logical.width(), ratio), DeviceLength(logical.height(), ratio)};
}

// The device pixel under the logical point (x + fx, y + fy): fx = fy = 0 is
// the logical pixel's top-left corner, 0.5 its centre.
inline QPoint DevicePixel(QPoint logical, double ratio, double fraction = 0) {
    auto along = [&](int v) {
        return static_cast<int>(std::floor((v + fraction) * ratio + device_pixels_detail::kSlack));
    };
    return {along(logical.x()), along(logical.y())};
}

}  // namespace tarvelin
