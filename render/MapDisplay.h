#pragma once

// The map's off-screen buffers and their composition onto the map image.
// RenderMap draws every shown layer into the map buffer, which reaches 1000
// pixels beyond the image on every side, so that a pan only moves the window
// that ShowView copies. The main window owns one; tools use one alone. It
// holds the map, the view, the shift, the style and the selection, changes
// them only through its methods and tells its observer of each change; it
// shows no cursor and lets no events run (its owner does, around RenderMap).

#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>

#include "model/TownMap.h"
#include "platform/Bitmap.h"
#include "platform/ProgramTrace.h"
#include "render/BackgroundIndex.h"
#include "render/BandRender.h"
#include "render/KeptPicture.h"
#include "render/MapRender.h"
#include "render/Picking.h"
#include "render/PlaceRender.h"
#include "render/RenderStyle.h"
#include "render/View.h"

namespace tarvelin {

class MapDisplay {
  public:
    // Draws and builds on `pool` (which outlives the display), or on a pool
    // of its own for the machine's cores.
    explicit MapDisplay(WorkerPool* pool = nullptr);
    virtual ~MapDisplay();

    // The map shown. Replacing it frees the old one once nothing else holds
    // it; the selection and what the last render drew are forgotten. Keeps
    // the view: its owner sets the one for the new map. Its figure index is
    // built in the background after the first RenderMap; renders until it is
    // ready look at every figure, with the same pixels.
    void SetMap(std::shared_ptr<const TownMap> map);
    // Waits until the index being built is ready.
    void FinishIndex() { index_.Finish(); }
    WorkerPool& Workers() { return pool_; }
    const TownMap& Map() const { return *map_; }
    const std::shared_ptr<const TownMap>& SharedMap() const { return map_; }

    // The style of a screen of this colour depth, label resolution and
    // device pixel ratio, and both buffers in its pixel format, at device
    // pixels: the map buffer large enough for a 1000-pixel margin around a
    // full-screen image (at least 3000 x 3000 logical pixels), the pick
    // buffer for a pick read 1000 pixels right of and below any pixel of it (at
    // least 2100 x 2000). `screenSize` is in logical pixels.
    void SetUpBuffers(int screenColorDepth, QSize screenSize, double labelDpi, double ratio = 1);
    const RenderStyle& Style() const { return style_; }
    // Frees both buffers' pixels; HasBuffers is false until SetUpBuffers.
    void FreeBuffers();
    bool HasBuffers() const { return !mapBuffer_.IsEmpty(); }
    // What the last render drew into, and its size in device pixels.
    const Bitmap& MapBuffer() const { return mapBuffer_; }
    QSize BufferSize() const { return {mapBuffer_.Width(), mapBuffer_.Height()}; }
    // Scratch for the colour search of a pick: what it holds between picks means nothing.
    Bitmap& PickBuffer() { return pickBuffer_; }

    // What is told of a change. Each setter tells only of a real change.
    enum class Change { View, Shift, Selection };
    // Told after each change of the view (a render's clamp included), the
    // shift or the selection; one observer, replaced by the next.
    void SetObserver(std::function<void(Change)> observer) { observer_ = std::move(observer); }

    // Scale, GlobalOffX and GlobalOffY of what the image shows.
    const View& CurrentView() const { return view_; }
    void SetView(const View& view);
    // How far the shown window of the map buffer has moved since the last
    // render, in logical pixels.
    QPoint Shift() const { return shift_; }
    void SetShift(QPoint shift);
    // The highlighted figures, all of one layer. ShowView paints them.
    // Setting them drops the selected place (SelectPlace).
    const FigureRefs& Selection() const { return selection_; }
    void SetSelection(FigureRefs selection);

    // Clamps the view to the image, redraws the whole map into the map
    // buffer and records what it drew. The whole view, once drawn, is kept
    // (until another map or other buffers) and shown again from what was kept.
    void RenderMap();
    // RenderMap for a picture taken once (the tools), not for a view to be
    // panned: only the window the image shows unshifted is painted, with
    // the very pixels RenderMap gives it; what is recorded is the same.
    void RenderImageWindow();
    // Copies the visible window of the map buffer, moved by the shift, onto the
    // map image and paints the selection over it.
    void ShowView();
    void PaintSelection();
    // The figure under image point (x, y) (logical pixels), found by its colour.
    PickResult PickFigure(int x, int y);
    // What a colour search looks at now: the last render and the image.
    PickScene Scene() const;

    // Where the first render starts drawing and ends is marked in `trace`,
    // which outlives the display (null: nowhere).
    void SetTrace(ProgramTrace* trace) { trace_ = trace; }

    // What the last render drew.
    const FigureRefs& DrawnFigures() const { return drawn_->DrawnFigures; }
    const std::vector<DrawnPlace>& DrawnPlaces() const { return drawnPlaces_; }
    // The place whose symbol the last render drew under image point (x, y)
    // (logical pixels), the one on top; -1 for none.
    int PlaceAt(int x, int y) const;
    // The place shown highlighted over the map, -1 for none, beside the
    // selection (which holds figures of one layer): it goes with the
    // selection, so SetSelection drops it. Told as a change of the selection.
    int SelectedPlace() const { return selectedPlace_; }
    void SelectPlace(int index);
    // Counts the renders; what a render drew is known by this number.
    uint64_t RenderCount() const { return renders_; }

    // The map image ("Image1"): its size in logical pixels, and its picture,
    // which is that size in device pixels.
    void SetImageSize(QSize size) { imageSize_ = size; }
    QSize DeviceImageSize() const;
    double Ratio() const { return style_.Ratio; }
    QSize ImageSize() const { return imageSize_; }
    int ImageWidth() const { return imageSize_.width(); }
    int ImageHeight() const { return imageSize_.height(); }
    // Drops the picture; the next ShowView starts one of the image's current size.
    void DiscardImagePicture() { imagePicture_.SetSize(0, 0); }
    Bitmap& ImagePicture() { return imagePicture_; }
    const Bitmap& ImagePicture() const { return imagePicture_; }

  protected:
    // Shows the new picture of the map image on the screen at once.
    virtual void RepaintImage() {}

  private:
    // RenderMap, painting the whole buffer or the image's window of it.
    void Render(bool wholeBuffer);
    // Logical pixels in whole device pixels, rounded up.
    int DeviceSide(int logical) const;
    void Tell(Change change) const {
        if (observer_) observer_(change);
    }

    std::unique_ptr<WorkerPool> ownPool_;
    WorkerPool& pool_;
    std::shared_ptr<const TownMap> map_;
    View view_;
    QPoint shift_;
    FigureRefs selection_;
    std::function<void(Change)> observer_;
    Bitmap mapBuffer_;
    Bitmap pickBuffer_;
    BackgroundIndex index_{pool_};  // of map_
    RenderStyle style_;
    KeptPicture::Drawn drawn_;
    std::vector<DrawnPlace> drawnPlaces_;
    PlaceLooks placeLooks_;
    int selectedPlace_ = -1;
    uint64_t renders_ = 0;
    FastPicker picker_;
    std::unique_ptr<BandRenderer> bands_;
    KeptPicture kept_;
    ProgramTrace* trace_ = nullptr;
    int64_t labelBytesFreed_ = 0;  // since memory was last given back
    QSize imageSize_;
    Bitmap imagePicture_;
};

}  // namespace tarvelin
