#include "render/MapDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/DevicePixels.h"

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

// An empty map needs no index: a default one knows no figures, as the map.
MapDisplay::MapDisplay(WorkerPool* pool)
    : ownPool_(pool ? nullptr : std::make_unique<WorkerPool>(WorkerPool::DefaultThreads())),
      pool_(pool ? *pool : *ownPool_),
      map_(std::make_shared<TownMap>()),
      drawn_(std::make_shared<const DrawnMap>()),
      bands_(std::make_unique<BandRenderer>(pool_)) {
    imagePicture_.SetPixelFormat(PixelFormat::Rgb24);
}

void MapDisplay::SetMap(std::shared_ptr<const TownMap> map) {
    index_.Forget();
    map_ = map ? std::move(map) : std::make_shared<TownMap>();
    Selection.clear();
    drawn_ = std::make_shared<const DrawnMap>();
    kept_.Forget();
    picker_.Invalidate();
    // The old map's labels, kept for the next render, are of no more use.
    MapBuffer.ForgetLabels();
    PickBuffer.ForgetLabels();
    bands_->ForgetLabels();
}

MapDisplay::~MapDisplay() = default;

void MapDisplay::SetUpBuffers(int depth, QSize screen, double labelDpi, double ratio) {
    style_ = MakeRenderStyle(depth, labelDpi, ratio);
    kept_.Forget();
    MapBuffer.SetPixelFormat(style_.Format);
    PickBuffer.SetPixelFormat(style_.Format);
    // Every render paints what is shown of it: its memory is taken as it is
    // drawn on, and kept while the size stays.
    const QSize buffer(DeviceSide(BufferSide(screen.width())),
                       DeviceSide(BufferSide(screen.height())));
    if (MapBuffer.IsEmpty() || buffer != QSize(MapBuffer.Width(), MapBuffer.Height()))
        MapBuffer.SetScratchSize(buffer.width(), buffer.height(), true);
    // Drawn on only for a pick: it holds no memory between picks.
    PickBuffer.SetScratchSize(DeviceSide(std::max(kPickWidth, kBufferMargin + screen.width())),
                              DeviceSide(std::max(kPickHeight, kBufferMargin + screen.height())));
}

int MapDisplay::DeviceSide(int logical) const {
    return static_cast<int>(std::ceil(logical * style_.Ratio - 1e-9));
}

QSize MapDisplay::DeviceImageSize() const {
    return {DeviceSide(imageSize_.width()), DeviceSide(imageSize_.height())};
}

void MapDisplay::RenderMap() { Render(true); }

void MapDisplay::RenderImageWindow() { Render(false); }

void MapDisplay::Render(bool wholeBuffer) {
    CurrentView = ClampView(CurrentView, *map_, imageSize_);
    const bool whole = CurrentView.Scale == FitWholeMap(CurrentView, *map_, imageSize_).Scale;
    const int margin = DevicePixels(style_, kBufferMargin);
    const QRect area = wholeBuffer ? QRect() : QRect(QPoint(margin, margin), DeviceImageSize());
    const auto painting = [this] {
        if (trace_) trace_->MarkOnce("first figure drawn");
    };
    const FigureIndex* index = index_.Ready();
    drawn_ = kept_.Draw(*map_, CurrentView, style_.Ratio, whole && wholeBuffer, MapBuffer, [&] {
        return bands_->Render(*map_, CurrentView, style_, MapBuffer, index, area, painting);
    });
    if (wholeBuffer) index_.Start(map_);
    if (trace_) trace_->MarkOnce("first map drawn");
    picker_.Invalidate();
    ++renders_;
}

void MapDisplay::ShowView() {
    const QSize device = DeviceImageSize();
    if (imagePicture_.Width() != device.width() || imagePicture_.Height() != device.height())
        imagePicture_.SetSize(device.width(), device.height());
    Canvas& canvas = imagePicture_.GetCanvas();
    // Outside the rendered buffer the image shows the background colour.
    const QPoint from(DevicePixels(style_, kBufferMargin + ShiftX),
                      DevicePixels(style_, kBufferMargin + ShiftY));
    canvas.CopyRect(QPoint(0, 0), MapBuffer, QRect(from, device), style_.BackgroundColor);
    PaintSelection();
    RepaintImage();
}

void MapDisplay::PaintSelection() {
    if (Selection.empty()) return;
    Canvas& canvas = imagePicture_.GetCanvas();
    FigureDrawer drawer(CurrentView, style_, QSize(MapBuffer.Width(), MapBuffer.Height()));
    for (const TFigure* figure : Selection)
        drawer.DrawHighlight(*figure->Layer, figure->Index, canvas,
                             TownMap::IsRoads(*figure->Layer));
}

PickScene MapDisplay::Scene() const {
    return {*map_,
            style_,
            CurrentView,
            QSize(MapBuffer.Width(), MapBuffer.Height()),
            *drawn_,
            Selection,
            imagePicture_.GetCanvas()};
}

PickResult MapDisplay::PickFigure(int x, int y) {
    // The device pixel at the middle of the logical one.
    const QPoint device = DevicePixel(QPoint(x, y), style_.Ratio, 0.5);
    const PickResult result = picker_.Pick(Scene(), PickBuffer, device.x(), device.y());
    PickBuffer.GiveBackMemory();
    return result;
}
