#include "ui/MapTools.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/Rounding.h"
#include "platform/ScreenCursor.h"
#include "render/Zoom.h"
#include "resources/CursorSlots.h"

using namespace tarvelin;

namespace {

constexpr int kEdgeZone = 20;
constexpr int kEdgeStep = 10;
// From the pointer to the centre of the magnifier's lens (the zoom cursors).
constexpr QPoint kLens(14, 13);
// A band narrower or lower than this zooms in at the pointer instead.
constexpr int kSmallestBand = 10;

// The edge zones' arrows, by the direction each zone scrolls the map.
constexpr struct {
    QPoint direction;
    int cursor;
} kEdgeArrows[] = {{{-1, 0}, crEdgeLeft},    {{-1, -1}, crEdgeUpLeft}, {{0, -1}, crEdgeUp},
                   {{1, -1}, crEdgeUpRight}, {{1, 0}, crEdgeRight},    {{1, 1}, crEdgeDownRight},
                   {{0, 1}, crEdgeDown},     {{-1, 1}, crEdgeDownLeft}};

// The direction of the zone, 20 pixels deep along the image's edges, that
// holds the point; (0, 0) for none. Where the zones of both sides meet, on
// an image under 40 pixels across, the right (bottom) one holds it.
QPoint EdgeZoneAt(QPoint p, QSize image) {
    const int dx = p.x() > image.width() - kEdgeZone ? 1 : p.x() < kEdgeZone ? -1 : 0;
    const int dy = p.y() > image.height() - kEdgeZone ? 1 : p.y() < kEdgeZone ? -1 : 0;
    return {dx, dy};
}

int EdgeCursor(QPoint direction) {
    for (const auto& arrow : kEdgeArrows)
        if (arrow.direction == direction) return arrow.cursor;
    return crDefault;
}

// The view a band from `anchor` to the lens at `pointer` zooms to.
View BandZoom(const View& view, QPoint anchor, QPoint pointer, QSize image) {
    const QPoint corner = pointer + kLens;
    const QPoint topLeft(std::min(anchor.x(), corner.x()), std::min(anchor.y(), corner.y()));
    const QPoint bottomRight(std::max(anchor.x(), corner.x()), std::max(anchor.y(), corner.y()));
    const QPoint extent = bottomRight - topLeft;
    if (extent.x() < kSmallestBand || extent.y() < kSmallestBand)
        return ZoomInAt(view, pointer, image);
    return ZoomToRect(view, topLeft, bottomRight, image);
}

}  // namespace

int ToolCursor(MapTool tool) {
    switch (tool) {
        case MapTool::Pan:
            return crPanHand;
        case MapTool::ZoomIn:
            return crZoomInLens;
        case MapTool::ZoomOut:
            return crZoomOutLens;
        case MapTool::Info:
            return crHandPoint;
    }
    return crPanHand;
}

void TMapTools::RenderAndShow() {
    host_.RenderMap();
    host_.ShowView();
    // Keys pressed while it drew act now, one after the other, as typed. Not
    // in a render begun inside another, where the hourglass still shows: a key
    // would queue itself again and again. The outer render takes them up.
    while (!pendingKeys_.empty() && host_.ScreenCursor() != crHourGlass) {
        const MapKey key = pendingKeys_.front();
        pendingKeys_.erase(pendingKeys_.begin());
        KeyDown(key);
    }
}

void TMapTools::Image1MouseWheel(int steps, int x, int y) {
    // Not while a render runs, nor in the middle of a drag, a band or a scroll.
    if (host_.ScreenCursor() == crHourGlass || state_ != State::Idle) return;
    const View& view = host_.CurrentView();
    if (steps > 0 && view.Scale >= kLargestScale) return;
    host_.SetView(ZoomAboutPoint(view, QPoint(x, y), std::pow(kZoomStep, steps)));
    RenderAndShow();
}

bool TMapTools::WindowLeavesBuffer() const {
    const QPoint shift = host_.Shift();
    const QSize image = host_.ImageSize(), buffer = host_.BufferSize();
    const int left = kBufferMargin + shift.x(), top = kBufferMargin + shift.y();
    return left < 0 || top < 0 || left + image.width() > buffer.width() ||
           top + image.height() > buffer.height();
}

bool TMapTools::RenderWhenLeavingBuffer(QPoint anchor) {
    if (!WindowLeavesBuffer()) return false;
    // The shown window would leave the rendered buffer: render where the
    // view is now and carry on from there, with no shift. The pan state is
    // brought up to date before pending events run, so a move among them
    // continues from the new buffer.
    host_.RenderMap([&] {
        host_.SetShift({0, 0});
        dragOrigin_ = host_.CurrentView();
        anchor_ = anchor;
    });
    return true;
}

void TMapTools::FollowShift(QPoint shift) { host_.SetView(PannedBy(dragOrigin_, shift)); }

int TMapTools::BandPenWidth() const {
    return std::max(1, tarvelin::RoundToInt32(host_.DevicePixelRatio()));
}

QPoint TMapTools::ToDevice(QPoint p) const {
    const double r = host_.DevicePixelRatio();
    return {tarvelin::RoundToInt32(p.x() * r), tarvelin::RoundToInt32(p.y() * r)};
}

void TMapTools::DrawBand(QPoint pointer) {
    const QPoint corner = pointer + kLens;
    const QPoint band[5] = {ToDevice(anchor_), ToDevice({corner.x(), anchor_.y()}),
                            ToDevice(corner), ToDevice({anchor_.x(), corner.y()}),
                            ToDevice(anchor_)};
    // One closed polyline inverts every pixel once, so drawing it again restores the image.
    host_.ImageCanvas().Polyline(band, 5);
}

bool TMapTools::BandHasArea() const {
    return bandCorner_ && bandCorner_->x() + kLens.x() != anchor_.x() &&
           bandCorner_->y() + kLens.y() != anchor_.y();
}

void TMapTools::Image1MouseDown(MouseButton button, int x, int y) {
    if (host_.ScreenCursor() == crHourGlass) return;
    const View& view = host_.CurrentView();
    if (edgeZone_ != QPoint()) {
        dragOrigin_ = view;
        host_.SetEdgeTimer(true);
        state_ = State::EdgeScroll;
        return;
    }
    const MapTool tool = host_.ChosenTool();
    if (tool == MapTool::Pan && button == MouseButton::Left) {
        dragOrigin_ = view;
        anchor_ = {x, y};
        cursorBeforeDrag_ = host_.ScreenCursor();
        host_.SetScreenCursor(crGrabHand);
        state_ = State::PanDrag;
    } else if (tool == MapTool::ZoomIn && button == MouseButton::Left &&
               view.Scale < kLargestScale) {
        Canvas& canvas = host_.ImageCanvas();
        penModeBeforeBand_ = canvas.GetPenMode();
        canvas.SetPen(canvas.PenColor(), BandPenWidth());
        canvas.SetPenMode(PenMode::Not);
        bandCorner_.reset();
        anchor_ = QPoint(x, y) + kLens;
        state_ = State::ZoomBand;
    } else if (state_ == State::Idle) {
        state_ = State::ButtonHeld;
    }
}

void TMapTools::Image1MouseMove(int x, int y) {
    if (state_ == State::PanDrag) {
        const QPoint shift = anchor_ - QPoint(x, y);
        host_.SetShift(shift);
        FollowShift(shift);
        RenderWhenLeavingBuffer(QPoint(x, y));  // goes on dragging from this point
        host_.ShowView();
        return;
    }
    if (state_ == State::ZoomBand) {
        if (bandCorner_) DrawBand(*bandCorner_);
        DrawBand({x, y});
        bandCorner_ = QPoint(x, y);
        host_.UpdateImage();
        return;
    }
    edgeZone_ = EdgeZoneAt({x, y}, host_.ImageSize());
    if (edgeZone_ != QPoint()) {
        host_.SetImageCursor(EdgeCursor(edgeZone_));
        return;
    }
    host_.SetImageCursor(ToolCursor(host_.ChosenTool()));
    if (state_ == State::EdgeScroll) EndEdgeScroll();
}

void TMapTools::EndEdgeScroll() {
    state_ = State::Idle;
    host_.SetEdgeTimer(false);
    host_.SetShift({0, 0});
    RenderAndShow();
}

void TMapTools::EndPanDrag() {
    state_ = State::Idle;
    host_.SetShift({0, 0});
    host_.SetScreenCursor(cursorBeforeDrag_);
    anchor_ = {-1, -1};
}

void TMapTools::EdgeScrollStep() {
    if (state_ != State::EdgeScroll) return;
    const QPoint shift = host_.Shift() + edgeZone_ * kEdgeStep;
    host_.SetShift(shift);
    FollowShift(shift);
    RenderWhenLeavingBuffer(anchor_);
    host_.ShowView();
}

void TMapTools::Image1MouseUp(MouseButton button, int x, int y) {
    if (host_.ScreenCursor() == crHourGlass) return;
    if (state_ == State::EdgeScroll) {
        EndEdgeScroll();
        return;
    }
    if (state_ == State::Idle) return;
    const MapTool tool = host_.ChosenTool();
    // The right button does nothing with the pan tool; a drag of the left one goes on.
    if (tool == MapTool::Pan && button == MouseButton::Right) {
        if (state_ != State::PanDrag) state_ = State::Idle;
        return;
    }
    const QPoint at(x, y);
    const State ended = std::exchange(state_, State::Idle);
    if (ended == State::PanDrag) {
        const bool still = at == anchor_;
        EndPanDrag();
        if (!still) RenderAndShow();
        return;
    }
    View view = host_.CurrentView();
    const QSize image = host_.ImageSize();
    switch (tool) {
        case MapTool::Pan:
            break;
        case MapTool::ZoomIn:
            if (ended == State::ZoomBand) host_.ImageCanvas().SetPenMode(penModeBeforeBand_);
            if (button == MouseButton::Left && view.Scale < kLargestScale)
                view = ended == State::ZoomBand && BandHasArea()
                           ? BandZoom(view, anchor_, at, image)
                           : ZoomInAt(view, at, image);
            else if (button == MouseButton::Right)
                view = ZoomOutAt(view, at, image);
            anchor_ = {-1, -1};
            bandCorner_.reset();
            break;
        case MapTool::ZoomOut:
            view = button == MouseButton::Left ? ZoomOutAt(view, at, image)
                                               : ZoomInAt(view, at, image);
            break;
        case MapTool::Info:
            if (button == MouseButton::Left) host_.InfoClick(x, y);
            if (button != MouseButton::Right) host_.ShowView();
            return;
    }
    host_.SetView(view);
    RenderAndShow();
}

bool TMapTools::KeyDown(MapKey key) {
    if (key == MapKey::Info && host_.ChosenTool() != MapTool::Info) return false;
    // Unlike a click, a key typed ahead while the map draws is not lost.
    if (host_.ScreenCursor() == crHourGlass) {
        pendingKeys_.push_back(key);
        return true;
    }
    if (key == MapKey::Escape) {
        switch (state_) {
            case State::EdgeScroll:
                EndEdgeScroll();
                return true;
            case State::PanDrag:
                // The drag ends where the map is now, as a release would end it.
                EndPanDrag();
                RenderAndShow();
                return true;
            case State::ZoomBand:
                // The band goes without zooming: drawn once more, it is erased.
                if (bandCorner_) DrawBand(*bandCorner_);
                host_.ImageCanvas().SetPenMode(penModeBeforeBand_);
                state_ = State::Idle;
                anchor_ = {-1, -1};
                bandCorner_.reset();
                host_.UpdateImage();
                return true;
            case State::Idle:
            case State::ButtonHeld:
                return false;
        }
    }
    // Not in the middle of a drag, a band, a held button or a scroll.
    if (state_ != State::Idle) return true;
    View view = host_.CurrentView();
    const QSize image = host_.ImageSize();
    const QPoint centre(image.width() / 2, image.height() / 2);
    const int stepX = tarvelin::RoundToInt32(image.width() / 8.0);
    const int stepY = tarvelin::RoundToInt32(image.height() / 8.0);
    switch (key) {
        case MapKey::Left:
            view.GlobalOffX -= stepX;
            break;
        case MapKey::Right:
            view.GlobalOffX += stepX;
            break;
        case MapKey::Up:
            view.GlobalOffY -= stepY;
            break;
        case MapKey::Down:
            view.GlobalOffY += stepY;
            break;
        case MapKey::ZoomIn:
            if (view.Scale >= kLargestScale) return true;
            view = ZoomInAt(view, centre, image);
            break;
        case MapKey::ZoomOut:
            view = ZoomOutAt(view, centre, image);
            break;
        case MapKey::WholeMap:
            view = host_.WholeMapView();
            break;
        case MapKey::Info:
            // As a click there: the name in the balloon, the figures selected.
            host_.InfoClick(centre.x(), centre.y());
            host_.ShowView();
            return true;
        case MapKey::Escape:
            break;
    }
    host_.SetView(view);
    RenderAndShow();
    return true;
}
