#include "render/MapDisplay.h"

#include <QCoreApplication>
#include <algorithm>

#include "model/TownVars.h"
#include "platform/ScreenCursor.h"
#include "render/FigureDrawing.h"
#include "render/Picking.h"
#include "render/Selection.h"
#include "render/View.h"

std::vector<TFigure*> DrawnFigures;

namespace {
constexpr int kMinBufferSide = 3000;
constexpr int kPickWidth = 2100, kPickHeight = 2000;

// 3000 pixels hold a 1000-pixel margin left of (above) an image of up to 2000
// pixels. A wider (higher) screen would leave the right (bottom) of the map
// undrawn: there the buffer keeps 1000 pixels on both sides of the image.
int BufferSide(int screenSide) {
    return screenSide <= kMinBufferSide - kBufferMargin ? kMinBufferSide
                                                        : screenSide + 2 * kBufferMargin;
}
}  // namespace

MapDisplay::MapDisplay() { imagePicture_.SetPixelFormat(PixelFormat::Rgb24); }

void MapDisplay::ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void MapDisplay::SetUpBuffers(int depth, QSize screen) {
    const PixelFormat format = depth < 16   ? PixelFormat::Halftone8
                               : depth < 24 ? PixelFormat::Rgb565
                                            : PixelFormat::Rgb24;
    MapBuffer.SetPixelFormat(format);
    PickBuffer.SetPixelFormat(format);
    const int width = BufferSide(screen.width());
    const int height = BufferSide(screen.height());
    MapBuffer.SetSize(width, height);
    // Picking reads 1000 pixels right of and below the clicked point: the
    // buffer reaches past every pixel of a full-screen image.
    PickBuffer.SetSize(std::max(kPickWidth, kBufferMargin + screen.width()),
                       std::max(kPickHeight, kBufferMargin + screen.height()));
    DrawWindowWidth = width;
    DrawWindowHeight = height;
    if (depth < 24)
        for (auto& layer : Layers) ResolveLayerColors(*layer);
}

void MapDisplay::ResolveLayerColors(TLayer& layer) {
    Canvas& canvas = PickBuffer.GetCanvas();
    for (TMyColor& entry : layer.BrushColors) {
        canvas.SetBrushColor(layer.GetStyleColor(entry));
        canvas.FillRect(QRect(0, 0, PickBuffer.Width(), PickBuffer.Height()));
        layer.SetStyleColor(entry, canvas.Pixel(10, 10));
    }
}

void MapDisplay::RenderMap() {
    const int savedCursor = GetScreenCursor();
    SetScreenCursor(crHourGlass);
    DrawnFigures.clear();
    DrawnBoxes.clear();
    Picker.Invalidate();
    ClampView(ImageWidth(), ImageHeight());
    Canvas& canvas = MapBuffer.GetCanvas();
    canvas.SetBrushColor(BackgroundColor);
    canvas.FillRect(QRect(0, 0, MapBuffer.Width(), MapBuffer.Height()));
    for (const auto& layer : Layers) {
        if (!(Scale > layer->MinScale) || !layer->Visible) continue;
        const int count = static_cast<int>(layer->Figures.size());
        PixelBox box;
        for (int i = 0; i < count; ++i)
            if (DrawFigure(*layer, i, canvas, &box)) {
                DrawnFigures.push_back(layer->Figures[i].get());
                DrawnBoxes.push_back(box);
            }
    }
    ProcessPendingEvents();
    SetScreenCursor(savedCursor);
}

void MapDisplay::ShowView() {
    const int w = ImageWidth(), h = ImageHeight();
    if (imagePicture_.Width() != w || imagePicture_.Height() != h) imagePicture_.SetSize(w, h);
    Canvas& canvas = imagePicture_.GetCanvas();
    // Outside the rendered buffer the image shows the background colour.
    canvas.CopyRect(QPoint(0, 0), MapBuffer,
                    QRect(kBufferMargin + ShiftX, kBufferMargin + ShiftY, w, h), BackgroundColor);
    PaintSelection();
    RepaintImage();
}

PickResult MapDisplay::PickFigure(int x, int y) {
    return Picker.Pick(imagePicture_.GetCanvas(), PickBuffer, BackgroundColor, x, y);
}

void MapDisplay::PaintSelection() {
    if (Selection.empty()) return;
    Canvas& canvas = imagePicture_.GetCanvas();
    for (TFigure* figure : Selection) {
        const bool isRoad = figure->Layer->Name == LayerNames[0];
        DrawHighlight(*figure->Layer, figure->Index, canvas, isRoad);
    }
}
