#pragma once

// Colours as the map data stores them: 32-bit values 0x00BBGGRR.

#include <QColor>
#include <cstdint>

namespace tarvelin {

using TColor = int32_t;

// What a pixel read outside a bitmap gives: equal to no colour ever drawn.
inline constexpr TColor kInvalidColor = -1;
inline constexpr TColor kRed = 255;  // 0x0000FF: pure red, the highlight colour

inline QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline TColor FromRgb(QRgb rgb) { return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16); }
inline QRgb ToQRgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace tarvelin
