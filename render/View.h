#pragma once

// The view transform between map units and pixels, fitting and clamping
// the view to the map, and keeping it in the settings store between runs.
// The view itself is Scale, GlobalOffX and GlobalOffY (model/TownVars.h).

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/Rounding.h"
#include "model/TownVars.h"

class SettingsStore;

// Margin of the map buffer: the image's top-left pixel at the last render is
// buffer pixel (1000, 1000).
inline constexpr int kBufferMargin = 1000;

// The largest scale: zooming in and find street go no further, and a
// stored view above it is brought down to it.
inline constexpr double kLargestScale = 3.6;

// Map -> buffer: rounded once, after the margin is added.
inline int32_t MapToBufferX(double x) {
    return tarvelin::RoundToInt32(x * Scale - GlobalOffX + kBufferMargin);
}
inline int32_t MapToBufferY(double y) {
    return tarvelin::RoundToInt32(y * Scale - GlobalOffY + kBufferMargin);
}
// Map -> image.
inline int32_t MapToImageX(double x) { return tarvelin::RoundToInt32(x * Scale - GlobalOffX); }
inline int32_t MapToImageY(double y) { return tarvelin::RoundToInt32(y * Scale - GlobalOffY); }
// Buffer -> image, for the shift of a pan under way.
inline int32_t BufferToImageX(int32_t column, int32_t shiftX) {
    return column - kBufferMargin - shiftX;
}
inline int32_t BufferToImageY(int32_t row, int32_t shiftY) { return row - kBufferMargin - shiftY; }
// Image -> map.
inline double ImageToMapX(int32_t column) {
    return (static_cast<double>(column) + GlobalOffX) / Scale;
}
inline double ImageToMapY(int32_t row) { return (static_cast<double>(row) + GlobalOffY) / Scale; }

// Map extents: |min| + max, the width and height of the bounds, which always hold 0.
int64_t MapExtentX();
int64_t MapExtentY();

// Sets Scale so the map just covers an image of this size (the larger of the
// two ratios). An axis whose extent is 0 is left out; with both 0, Scale is 1.
void FitWholeMap(int imageWidth, int imageHeight);

// Refits the scale when the map no longer covers the image, then keeps the
// offsets on the map. The first step of every render.
void ClampView(int imageWidth, int imageHeight);

// Reads "GlobalOffX", "GlobalOffY" and "Scale"; an absent, empty or
// unconvertible value counts as not stored (offsets 0, scale fitted). A
// stored scale above kLargestScale is brought down to it: no tool reaches
// further, and a huge one would make every render draw giant figures.
void LoadView(const SettingsStore& store, int imageWidth, int imageHeight, QChar decimalSeparator);
// Writes the three values as strings. False when the store could not be written.
bool SaveView(SettingsStore& store, QChar decimalSeparator);

// The system's decimal separator for the user's region.
QChar RegionalDecimalSeparator();

// General format with at most 15 significant digits: fixed notation with
// trailing zeros dropped, scientific (1.5E-7, 2E+15) below 0.00001 or from
// 16 integer digits on.
QString FormatScale(double value, QChar decimalSeparator);
// The inverse; nothing when the text is not a number in that format.
std::optional<double> ParseScale(const QString& text, QChar decimalSeparator);
// A decimal integer with an optional sign that fits 32 bits.
std::optional<int32_t> ParseOffset(const QString& text);
