#include "render/MapDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/DevicePixels.h"
#include "platform/FreeMemory.h"

namespace tarvelin {

namespace {
constexpr int kMinBufferSide = 3000;
constexpr int kPickWidth = 2100, kPickHeight = 2000;
// Label sprites freed since memory was last given back that make it worth a walk of the heaps.
constexpr int64_t kLabelBytesToGiveBack = 16 << 20;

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
    drawn_ = std::make_shared<const DrawnMap>();
    drawnPlaces_.clear();
    placeLooks_.Forget();
    kept_.Forget();
    picker_.Invalidate();
    // The old map's labels, kept for the next render, are of no more use.
    mapBuffer_.ForgetLabels();
    pickBuffer_.ForgetLabels();
    bands_->ForgetLabels();
    SetSelection({});
}

void MapDisplay::SetView(const View& view) {
    if (view == view_) return;
    view_ = view;
    Tell(Change::View);
}

void MapDisplay::SetShift(QPoint shift) {
    if (shift == shift_) return;
    shift_ = shift;
    Tell(Change::Shift);
}

void MapDisplay::SetSelection(FigureRefs selection) {
    const bool placeDropped = selectedPlace_ >= 0;
    selectedPlace_ = -1;
    if (selection == selection_ && !placeDropped) return;
    selection_ = std::move(selection);
    Tell(Change::Selection);
}

void MapDisplay::SelectPlace(int index) {
    if (index == selectedPlace_) return;
    selectedPlace_ = index;
    Tell(Change::Selection);
}

void MapDisplay::FreeBuffers() {
    kept_.Forget();
    mapBuffer_.SetSize(0, 0);
    pickBuffer_.SetSize(0, 0);
}

MapDisplay::~MapDisplay() = default;

void MapDisplay::SetUpBuffers(int depth, QSize screen, double labelDpi, double ratio) {
    style_ = MakeRenderStyle(depth, labelDpi, ratio);
    kept_.Forget();
    mapBuffer_.SetPixelFormat(style_.Format);
    pickBuffer_.SetPixelFormat(style_.Format);
    // Every render paints what is shown of it: its memory is taken as it is
    // drawn on, and kept while the size stays.
    const QSize buffer(DeviceSide(BufferSide(screen.width())),
                       DeviceSide(BufferSide(screen.height())));
    if (mapBuffer_.IsEmpty() || buffer != BufferSize())
        mapBuffer_.SetScratchSize(buffer.width(), buffer.height(), true);
    // Drawn on only for a pick: it holds no memory between picks.
    pickBuffer_.SetScratchSize(DeviceSide(std::max(kPickWidth, kBufferMargin + screen.width())),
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
    SetView(ClampView(view_, *map_, imageSize_));
    const bool whole = view_.Scale == FitWholeMap(view_, *map_, imageSize_).Scale;
    const int margin = DevicePixels(style_, kBufferMargin);
    const QRect area = wholeBuffer ? QRect() : QRect(QPoint(margin, margin), DeviceImageSize());
    const auto painting = [this] {
        if (trace_) trace_->MarkOnce("first figure drawn");
    };
    const FigureIndex* index = index_.Ready();
    drawn_ = kept_.Draw(*map_, view_, style_.Ratio, whole && wholeBuffer, mapBuffer_, [&] {
        return bands_->Render(*map_, view_, style_, mapBuffer_, index, area, painting);
    });
    // Over a picture kept as over one drawn anew: the places land on the
    // same pixels, so the kept picture holds them already or gets them again.
    drawnPlaces_ = DrawPlaces(map_->Places(), view_, style_, mapBuffer_, &placeLooks_);
    if (wholeBuffer) index_.Start(map_);
    if (trace_) trace_->MarkOnce("first map drawn");
    // Picks redraw figures of this render: the labels of older ones go.
    labelBytesFreed_ += bands_->TakeLabelBytesFreed() + pickBuffer_.StartLabelDrawing();
    // The sprites were taken on the pool's threads, whose heaps keep what is
    // freed: after a new scale's labels took the place of the old ones, what
    // the old ones held goes back to the system.
    if (labelBytesFreed_ >= kLabelBytesToGiveBack) {
        ReturnFreeMemory();
        labelBytesFreed_ = 0;
    }
    picker_.Invalidate();
    ++renders_;
}

void MapDisplay::ShowView() {
    const QSize device = DeviceImageSize();
    if (imagePicture_.Width() != device.width() || imagePicture_.Height() != device.height())
        imagePicture_.SetSize(device.width(), device.height());
    Canvas& canvas = imagePicture_.GetCanvas();
    // Outside the rendered buffer the image shows the background colour.
    const QPoint from(DevicePixels(style_, kBufferMargin + shift_.x()),
                      DevicePixels(style_, kBufferMargin + shift_.y()));
    canvas.CopyRect(QPoint(0, 0), mapBuffer_, QRect(from, device), style_.BackgroundColor);
    PaintSelection();
    DrawPlaceHighlight(map_->Places(), selectedPlace_, view_, style_, canvas, &placeLooks_);
    RepaintImage();
}

void MapDisplay::PaintSelection() {
    if (selection_.empty()) return;
    Canvas& canvas = imagePicture_.GetCanvas();
    FigureDrawer drawer(view_, style_, BufferSize());
    for (const TFigure* figure : selection_)
        drawer.DrawHighlight(*figure->Layer, figure->Index, canvas,
                             TownMap::IsRoads(*figure->Layer));
}

PickScene MapDisplay::Scene() const {
    return {*map_, style_, view_, BufferSize(), *drawn_, selection_, imagePicture_.GetCanvas()};
}

int MapDisplay::PlaceAt(int x, int y) const {
    const QPoint margin(DevicePixels(style_, kBufferMargin + shift_.x()),
                        DevicePixels(style_, kBufferMargin + shift_.y()));
    return PlaceAtPixel(drawnPlaces_, DevicePixel(QPoint(x, y), style_.Ratio, 0.5) + margin);
}

PickResult MapDisplay::PickFigure(int x, int y) {
    // The device pixel at the middle of the logical one.
    const QPoint device = DevicePixel(QPoint(x, y), style_.Ratio, 0.5);
    const PickResult result = picker_.Pick(Scene(), pickBuffer_, device.x(), device.y());
    pickBuffer_.GiveBackMemory();
    return result;
}

}  // namespace tarvelin
