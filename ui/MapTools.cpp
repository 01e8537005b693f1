#include "ui/MapTools.h"

#include <algorithm>
#include <cmath>

#include "model/Rounding.h"
#include "platform/ScreenCursor.h"
#include "render/Zoom.h"

namespace {

constexpr int kEdgeZone = 20;
constexpr int kEdgeStep = 10;
// Offsets from the pointer to the centre of the magnifier's lens (cursors 3 and 4).
constexpr int kLensDX = 14, kLensDY = 13;

}  // namespace

int ToolCursor(MapTool tool) {
    switch (tool) {
        case MapTool::Pan:
            return 1;
        case MapTool::ZoomIn:
            return 3;
        case MapTool::ZoomOut:
            return 4;
        case MapTool::Info:
            return crHandPoint;
    }
    return 1;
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
    if (host_.ScreenCursor() == crHourGlass || ButtonHeld || PanDragging || host_.EdgeTimerActive())
        return;
    const View& view = host_.CurrentView();
    if (steps > 0 && view.Scale >= kLargestScale) return;
    host_.SetView(ZoomAboutPoint(view, QPoint(x, y), std::pow(kZoomStep, steps)));
    RenderAndShow();
}

void TMapTools::BeginEdgeScroll() {
    EdgeZoneHit = true;
    EdgeScrollMode = true;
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
        DragOriginX = host_.CurrentView().GlobalOffX;
        DragOriginY = host_.CurrentView().GlobalOffY;
        AnchorX = anchor.x();
        AnchorY = anchor.y();
    });
    return true;
}

int TMapTools::BandPenWidth() const {
    return std::max(1, tarvelin::RoundToInt32(host_.DevicePixelRatio()));
}

QPoint TMapTools::ToDevice(QPoint p) const {
    const double r = host_.DevicePixelRatio();
    return {tarvelin::RoundToInt32(p.x() * r), tarvelin::RoundToInt32(p.y() * r)};
}

void TMapTools::DrawBand(int cornerX, int cornerY) {
    const QPoint band[5] = {ToDevice({AnchorX, AnchorY}), ToDevice({cornerX + kLensDX, AnchorY}),
                            ToDevice({cornerX + kLensDX, cornerY + kLensDY}),
                            ToDevice({AnchorX, cornerY + kLensDY}), ToDevice({AnchorX, AnchorY})};
    // One closed polyline inverts every pixel once, so drawing it again restores the image.
    host_.ImageCanvas().Polyline(band, 5);
}

void TMapTools::Image1MouseDown(MouseButton button, int x, int y) {
    if (host_.ScreenCursor() == crHourGlass) return;
    const View& view = host_.CurrentView();
    if (EdgeScrollMode) {
        DragOriginX = view.GlobalOffX;
        DragOriginY = view.GlobalOffY;
        host_.SetEdgeTimer(true);
        return;
    }
    ButtonHeld = true;
    const MapTool tool = host_.ChosenTool();
    if (tool == MapTool::Pan && button == MouseButton::Left) {
        DragOriginX = view.GlobalOffX;
        DragOriginY = view.GlobalOffY;
        AnchorX = x;
        AnchorY = y;
        SavedCursor = host_.ScreenCursor();
        host_.SetScreenCursor(2);
        PanDragging = true;
    }
    if (tool == MapTool::ZoomIn && view.Scale < kLargestScale && button == MouseButton::Left) {
        Canvas& canvas = host_.ImageCanvas();
        SavedPenMode = canvas.GetPenMode();
        canvas.SetPen(canvas.PenColor(), BandPenWidth());
        canvas.SetPenMode(PenMode::Not);
        BandDrawn = false;
        BandValid = false;
        AnchorX = x + kLensDX;
        AnchorY = y + kLensDY;
    }
}

void TMapTools::Image1MouseMove(int x, int y) {
    const MapTool tool = host_.ChosenTool();
    if (tool == MapTool::Pan && PanDragging) {
        const QPoint shift(AnchorX - x, AnchorY - y);
        host_.SetShift(shift);
        View view = host_.CurrentView();
        view.GlobalOffX = DragOriginX + shift.x();
        view.GlobalOffY = DragOriginY + shift.y();
        host_.SetView(view);
        RenderWhenLeavingBuffer(QPoint(x, y));  // goes on dragging from this point
        host_.ShowView();
        return;
    }
    if (tool == MapTool::ZoomIn && AnchorX >= 0) {
        if (BandDrawn) DrawBand(BandCornerX, BandCornerY);
        DrawBand(x, y);
        BandDrawn = true;
        BandCornerX = x;
        BandCornerY = y;
        BandValid = x + kLensDX != AnchorX && y + kLensDY != AnchorY;
        host_.UpdateImage();
        return;
    }
    const QSize image = host_.ImageSize();
    const int w = image.width(), h = image.height();
    EdgeZoneHit = false;
    const struct {
        bool hit;
        int cursor;
    } zones[] = {
        {x < kEdgeZone, 6},
        {x > w - kEdgeZone, 10},
        {y < kEdgeZone, 8},
        {y > h - kEdgeZone, 12},
        {x < kEdgeZone && y < kEdgeZone, 7},
        {x < kEdgeZone && y > h - kEdgeZone, 13},
        {x > w - kEdgeZone && y < kEdgeZone, 9},
        {x > w - kEdgeZone && y > h - kEdgeZone, 11},
    };
    for (const auto& zone : zones)
        if (zone.hit) {
            BeginEdgeScroll();
            host_.SetImageCursor(zone.cursor);
        }
    if (EdgeZoneHit) return;
    host_.SetImageCursor(ToolCursor(tool));
    EdgeScrollMode = false;
    if (host_.EdgeTimerActive()) EndEdgeScroll();
}

void TMapTools::EndEdgeScroll() {
    host_.SetEdgeTimer(false);
    host_.SetShift({0, 0});
    RenderAndShow();
}

void TMapTools::EndPanDrag() {
    PanDragging = false;
    ButtonHeld = false;
    host_.SetShift({0, 0});
    host_.SetScreenCursor(SavedCursor);
    AnchorX = AnchorY = -1;
}

void TMapTools::EdgeScrollStep() {
    static constexpr struct {
        int cursor, dx, dy;
    } kDirections[] = {{6, -1, 0}, {7, -1, -1}, {8, 0, -1}, {9, 1, -1},
                       {10, 1, 0}, {11, 1, 1},  {12, 0, 1}, {13, -1, 1}};
    QPoint shift = host_.Shift();
    for (const auto& d : kDirections)
        if (d.cursor == host_.ImageCursor()) shift += QPoint(d.dx * kEdgeStep, d.dy * kEdgeStep);
    host_.SetShift(shift);
    View view = host_.CurrentView();
    view.GlobalOffX = DragOriginX + shift.x();
    view.GlobalOffY = DragOriginY + shift.y();
    host_.SetView(view);
    RenderWhenLeavingBuffer(QPoint(AnchorX, AnchorY));
    host_.ShowView();
}

void TMapTools::Image1MouseUp(MouseButton button, int x, int y) {
    if (host_.ScreenCursor() == crHourGlass) return;
    if (EdgeScrollMode) EndEdgeScroll();
    if (!ButtonHeld) return;
    ButtonHeld = false;
    const MapTool tool = host_.ChosenTool();
    View view = host_.CurrentView();
    const QSize image = host_.ImageSize();
    if (tool == MapTool::Pan && button == MouseButton::Right) return;
    if (tool == MapTool::Pan && PanDragging) {
        const bool still = x == AnchorX && y == AnchorY;
        EndPanDrag();
        if (still) return;
    }
    if (tool == MapTool::ZoomIn) {
        if (button == MouseButton::Left && view.Scale < kLargestScale) {
            host_.ImageCanvas().SetPenMode(SavedPenMode);
            if (BandValid) {
                int a = x + kLensDX, b = y + kLensDY;
                if (a < AnchorX) std::swap(a, AnchorX);
                if (b < AnchorY) std::swap(b, AnchorY);
                if (a - AnchorX < 10 || b - AnchorY < 10)
                    view = ZoomInAt(view, QPoint(x, y), image);
                else
                    view = ZoomToRect(view, QPoint(AnchorX, AnchorY), QPoint(a, b), image);
            } else {
                view = ZoomInAt(view, QPoint(x, y), image);
            }
        }
        if (button == MouseButton::Right) view = ZoomOutAt(view, QPoint(x, y), image);
        AnchorX = AnchorY = -1;
    }
    if (tool == MapTool::ZoomOut) {
        if (button == MouseButton::Left)
            view = ZoomOutAt(view, QPoint(x, y), image);
        else
            view = ZoomInAt(view, QPoint(x, y), image);
    }
    if (tool == MapTool::Info) {
        if (button == MouseButton::Left) host_.InfoClick(x, y);
        if (button != MouseButton::Right) host_.ShowView();
        return;
    }
    host_.SetView(view);
    RenderAndShow();
}

bool TMapTools::KeyDown(MapKey key) {
    // Unlike a click, a key typed ahead while the map draws is not lost.
    if (host_.ScreenCursor() == crHourGlass) {
        pendingKeys_.push_back(key);
        return true;
    }
    const bool dragging = PanDragging || (host_.ChosenTool() == MapTool::ZoomIn && AnchorX >= 0);
    if (key == MapKey::Escape) {
        if (host_.EdgeTimerActive()) {
            EndEdgeScroll();
            return true;
        }
        if (PanDragging) {
            // The drag ends where the map is now, as a release would end it.
            EndPanDrag();
            RenderAndShow();
            return true;
        }
        if (dragging) {
            // The band goes without zooming: drawn once more, it is erased.
            if (BandDrawn) DrawBand(BandCornerX, BandCornerY);
            host_.ImageCanvas().SetPenMode(SavedPenMode);
            BandDrawn = BandValid = false;
            ButtonHeld = false;
            AnchorX = AnchorY = -1;
            host_.UpdateImage();
            return true;
        }
        return false;
    }
    // Not in the middle of a drag, a band, a held button or a scroll.
    if (dragging || ButtonHeld || host_.EdgeTimerActive()) return true;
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
        case MapKey::Escape:
            break;
    }
    host_.SetView(view);
    RenderAndShow();
    return true;
}
