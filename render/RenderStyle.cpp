#include "render/RenderStyle.h"

#include "model/StyleCheck.h"
#include "resources/Resources.h"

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

RenderStyle MakeRenderStyle(int screenColorDepth, double labelDpi) {
    RenderStyle style;
    style.Format = BufferFormatFor(screenColorDepth);
    style.ResolvesFillColors = screenColorDepth < 24;
    style.BackgroundColor = LoadStringResource(1).toInt();
    for (int n = 1; n <= kFillPatternCount; ++n)
        style.Patterns.push_back(LoadBitmapResource(QString("BITMAP%1").arg(n)));
    style.LabelDpi = labelDpi;
    return style;
}
