/*
 * Derives from a screen's colour depth and pixel ratio how the map is drawn: buffer format, fill
 * patterns, line widths and the fill colours as they come out on screen. MakeRenderStyle builds
 * the style value; ResolveLayerColors and the two length functions only read it.
 */
#include "render/RenderStyle.h"

#include <algorithm>

#include "model/Rounding.h"
#include "model/StyleCheck.h"
#include "resources/Resources.h"

namespace tarvelin {

PixelFormat BufferFormatFor(int depth) {
    return depth < 16   ? PixelFormat::Halftone8
           : depth < 24 ? PixelFormat::Rgb565
                        : PixelFormat::Rgb24;
}

std::vector<TColor> ResolveLayerColors(const TLayer& layer, const RenderStyle& style) {
    std::vector<TColor> resolved;
    resolved.reserve(layer.BrushColors.size());
    if (!style.ResolvesFillColors) {
        for (const TMyColor& entry : layer.BrushColors) resolved.push_back(entry.Color);
        return resolved;
    }
    // A small surface of the buffers' format, filled with each colour and read back.
    Bitmap probe(16, 16, style.Format);
    Canvas& canvas = probe.GetCanvas();
    for (const TMyColor& entry : layer.BrushColors) {
        canvas.SetBrushColor(layer.GetStyleColor(entry));
        canvas.FillRect(QRect(0, 0, probe.Width(), probe.Height()));
        resolved.push_back(canvas.Pixel(10, 10));
    }
    return resolved;
}

int DevicePixels(const RenderStyle& style, double logical) {
    return tarvelin::RoundToInt32(logical * style.Ratio);
}

int DeviceLineWidth(const RenderStyle& style, double logicalWidth) {
    // At ratio 1.5, width 1 gives round(1.5) = 2 and width 3 gives round(4.5) = 4, halves going to
    // even.
    const int logical = tarvelin::RoundToInt32(logicalWidth);
    if (style.Ratio == 1) return logical;
    if (logical <= 1) return std::max(1, tarvelin::RoundToInt32(style.Ratio));
    return tarvelin::RoundToInt32(logicalWidth * style.Ratio);
}

RenderStyle MakeRenderStyle(int screenColorDepth, double labelDpi, double ratio) {
    RenderStyle style;
    style.Format = BufferFormatFor(screenColorDepth);
    // The limit is the one at which BufferFormatFor changes to 24-bit colour, so both have to move
    // together.
    style.ResolvesFillColors = screenColorDepth < 24;
    style.BackgroundColor = LoadStringResource(1).toInt();
    for (int n = 1; n <= kFillPatternCount; ++n)
        style.Patterns.push_back(LoadBitmapResource(QString("BITMAP%1").arg(n)));
    style.LabelDpi = labelDpi;
    // Zero, a negative ratio and NaN all become 1, since NaN > 0 is false.
    style.Ratio = ratio > 0 ? ratio : 1;
    return style;
}

}  // namespace tarvelin
