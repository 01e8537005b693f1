#pragma once

// How pixels look on a screen: the buffers' pixel format, the background,
// the fill patterns, the layers' fill colours as that format holds them, and
// the screen's label resolution. One factory makes it for every caller alike.

#include <QImage>
#include <vector>

#include "model/Entities.h"
#include "platform/Bitmap.h"
#include "platform/Colors.h"

namespace tarvelin {

struct RenderStyle {
    PixelFormat Format = PixelFormat::Rgb24;
    TColor BackgroundColor = 0;
    // Fill patterns by number; pattern 0 is "BITMAP1".
    std::vector<QImage> Patterns;
    // Below 24 bits a pixel holds fewer colours than the layers name: their
    // fill colours are compared with screen pixels as the format holds them.
    bool ResolvesFillColors = false;
    // Pixels per logical inch, vertically: label heights are points x this / 72.
    double LabelDpi = 96;
    // Device pixels per logical pixel. The view stays in logical pixels: the
    // ratio only multiplies what is drawn (coordinates, line widths, label
    // heights, pattern tiles), so the same map shows at every ratio, sharper.
    double Ratio = 1;
};

// The buffers' pixel format for a screen colour depth: below 16 bits 8-bit
// halftone, up to 23 the 16-bit 5-6-5 format, else 24-bit colour.
PixelFormat BufferFormatFor(int screenColorDepth);

// The style for a screen of that colour depth and label resolution, with the
// program's background colour (string resource 1) and fill patterns.
RenderStyle MakeRenderStyle(int screenColorDepth, double labelDpi, double ratio = 1);

// A length of logical pixels in device pixels of the style, rounded.
int DevicePixels(const RenderStyle& style, double logical);
// The width of a line `logicalWidth` pixels wide: one of one logical pixel
// or less (a hairline, an outline) is the ratio's whole device pixels.
int DeviceLineWidth(const RenderStyle& style, double logicalWidth);

// Each fill colour of the layer as colour picking compares it: on a screen
// below 24 bits, as a pixel of the buffers' format painted with it reads
// back; otherwise as stored.
std::vector<TColor> ResolveLayerColors(const TLayer& layer, const RenderStyle& style);

}  // namespace tarvelin
