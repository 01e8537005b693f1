// The map tools: the mouse state machine of the map image, the edge scroll
// and the zoom commands of the main window.

#include <cmath>

#include "model/TownVars.h"
#include "platform/ScreenCursor.h"
#include "render/Selection.h"
#include "render/View.h"
#include "ui/Load.h"
#include "ui/Main.h"
#include "ui/Zoom.h"

namespace {

constexpr int kEdgeZone = 20;
constexpr int kEdgeStep = 10;
// Offsets from the pointer to the centre of the magnifier's lens (cursors 3 and 4).
constexpr int kLensDX = 14, kLensDY = 13;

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

}  // namespace

MapTool TForm1::ChosenTool() const {
    if (ToolButton[2]->isChecked()) return MapTool::ZoomIn;
    if (ToolButton[3]->isChecked()) return MapTool::ZoomOut;
    if (ToolButton[4]->isChecked()) return MapTool::Info;
    return MapTool::Pan;
}

void TForm1::ToolButton1Click() { Image1->SetCursorNumber(1); }
void TForm1::ToolButton2Click() { Image1->SetCursorNumber(3); }
void TForm1::ToolButton3Click() { Image1->SetCursorNumber(4); }
void TForm1::ToolButton4Click() { Image1->SetCursorNumber(crHandPoint); }

void TForm1::ToolButton6Click() {
    FitWholeMap(ImageWidth(), ImageHeight());
    RenderMapCounted();
    ShowView();
}

void TForm1::ToolButton7Click() {
    ClearSelection();
    ShowView();
}

void TForm1::ZoomInAt(int x, int y) { ZoomInAtPoint(x, y, ImageWidth(), ImageHeight()); }
void TForm1::ZoomOutAt(int x, int y) { ZoomOutAtPoint(x, y, ImageWidth(), ImageHeight()); }
void TForm1::ZoomToRect(int a, int b) {
    ZoomToRectangle(AnchorX, AnchorY, a, b, ImageWidth(), ImageHeight());
}

void TForm1::Image1MouseWheel(int steps, int x, int y) {
    // Not while a render runs, nor in the middle of a drag, a band or a scroll.
    if (GetScreenCursor() == crHourGlass || ButtonHeld || PanDragging || loader_.Timer1->isActive()) return;
    if (steps > 0 && Scale >= kLargestScale) return;
    ZoomAboutPoint(x, y, std::pow(kZoomStep, steps));
    RenderMapCounted();
    ShowView();
}

void TForm1::BeginEdgeScroll() {
    EdgeZoneHit = true;
    EdgeScrollMode = true;
}

bool TForm1::WindowLeavesBuffer() const {
    const int left = kBufferMargin + ShiftX, top = kBufferMargin + ShiftY;
    return left < 0 || top < 0 || left + ImageWidth() > MapBuffer.Width() ||
           top + ImageHeight() > MapBuffer.Height();
}

bool TForm1::RenderWhenLeavingBuffer() {
    if (!WindowLeavesBuffer()) return false;
    // The shown window would leave the rendered buffer: render where the
    // view is now and carry on from there, with no shift. The render lets
    // pending events run; moves and ticks among them would start renders of
    // their own in the middle of this one, so they wait for the next event.
    earlyRendering_ = true;
    RenderMapCounted();
    earlyRendering_ = false;
    ShiftX = ShiftY = 0;
    DragOriginX = GlobalOffX;
    DragOriginY = GlobalOffY;
    return true;
}

void TForm1::DrawBand(int cornerX, int cornerY) {
    const QPoint band[5] = {{AnchorX, AnchorY},
                            {cornerX + kLensDX, AnchorY},
                            {cornerX + kLensDX, cornerY + kLensDY},
                            {AnchorX, cornerY + kLensDY},
                            {AnchorX, AnchorY}};
    // One closed polyline inverts every pixel once, so drawing it again restores the image.
    ImagePicture().GetCanvas().Polyline(band, 5);
}

void TForm1::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    if (GetScreenCursor() == crHourGlass) return;
    if (EdgeScrollMode) {
        DragOriginX = GlobalOffX;
        DragOriginY = GlobalOffY;
        loader_.Timer1->start();
        return;
    }
    ButtonHeld = true;
    const MapTool tool = ChosenTool();
    if (tool == MapTool::Pan && button == Qt::LeftButton) {
        DragOriginX = GlobalOffX;
        DragOriginY = GlobalOffY;
        AnchorX = x;
        AnchorY = y;
        SavedCursor = GetScreenCursor();
        SetScreenCursor(2);
        PanDragging = true;
    }
    if (tool == MapTool::ZoomIn && Scale < kLargestScale && button == Qt::LeftButton) {
        Canvas& canvas = ImagePicture().GetCanvas();
        SavedPenMode = canvas.GetPenMode();
        canvas.SetPen(canvas.PenColor(), 1);
        canvas.SetPenMode(PenMode::Not);
        BandDrawn = false;
        BandValid = false;
        AnchorX = x + kLensDX;
        AnchorY = y + kLensDY;
    }
}

void TForm1::Image1MouseMove(int x, int y) {
    if (earlyRendering_) return;
    const MapTool tool = ChosenTool();
    if (tool == MapTool::Pan && PanDragging) {
        ShiftX = AnchorX - x;
        ShiftY = AnchorY - y;
        GlobalOffX = DragOriginX + ShiftX;
        GlobalOffY = DragOriginY + ShiftY;
        if (RenderWhenLeavingBuffer()) {
            AnchorX = x;  // go on dragging from this point
            AnchorY = y;
        }
        ShowView();
        return;
    }
    if (tool == MapTool::ZoomIn && AnchorX >= 0) {
        if (BandDrawn) DrawBand(BandCornerX, BandCornerY);
        DrawBand(x, y);
        BandDrawn = true;
        BandCornerX = x;
        BandCornerY = y;
        BandValid = x + kLensDX != AnchorX && y + kLensDY != AnchorY;
        Image1->update();
        return;
    }
    const int w = ImageWidth(), h = ImageHeight();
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
            Image1->SetCursorNumber(zone.cursor);
        }
    if (EdgeZoneHit) return;
    Image1->SetCursorNumber(ToolCursor(tool));
    EdgeScrollMode = false;
    if (loader_.Timer1->isActive()) {
        loader_.Timer1->stop();
        ShiftX = ShiftY = 0;
        RenderMapCounted();
        ShowView();
    }
}

void TForm1::EdgeScrollStep() {
    if (earlyRendering_) return;
    static const struct {
        int cursor, dx, dy;
    } directions[] = {{6, -1, 0}, {7, -1, -1}, {8, 0, -1}, {9, 1, -1},
                      {10, 1, 0}, {11, 1, 1},  {12, 0, 1}, {13, -1, 1}};
    for (const auto& d : directions)
        if (d.cursor == Image1->CursorNumber()) {
            ShiftX += d.dx * kEdgeStep;
            ShiftY += d.dy * kEdgeStep;
        }
    GlobalOffX = DragOriginX + ShiftX;
    GlobalOffY = DragOriginY + ShiftY;
    RenderWhenLeavingBuffer();
    ShowView();
}

void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y) {
    if (GetScreenCursor() == crHourGlass) return;
    if (EdgeScrollMode) {
        loader_.Timer1->stop();
        ShiftX = ShiftY = 0;
        RenderMapCounted();
        ShowView();
    }
    if (!ButtonHeld) return;
    ButtonHeld = false;
    const MapTool tool = ChosenTool();
    if (tool == MapTool::Pan && button == Qt::RightButton) return;
    if (tool == MapTool::Pan && PanDragging) {
        PanDragging = false;
        ShiftX = ShiftY = 0;
        SetScreenCursor(SavedCursor);
        const bool still = x == AnchorX && y == AnchorY;
        AnchorX = AnchorY = -1;
        if (still) return;
    }
    if (tool == MapTool::ZoomIn) {
        if (button == Qt::LeftButton && Scale < kLargestScale) {
            ImagePicture().GetCanvas().SetPenMode(SavedPenMode);
            if (BandValid) {
                int a = x + kLensDX, b = y + kLensDY;
                if (a < AnchorX) std::swap(a, AnchorX);
                if (b < AnchorY) std::swap(b, AnchorY);
                if (a - AnchorX < 10 || b - AnchorY < 10)
                    ZoomInAt(x, y);
                else
                    ZoomToRect(a, b);
            } else {
                ZoomInAt(x, y);
            }
        }
        if (button == Qt::RightButton) ZoomOutAt(x, y);
        AnchorX = AnchorY = -1;
    }
    if (tool == MapTool::ZoomOut) {
        if (button == Qt::LeftButton)
            ZoomOutAt(x, y);
        else
            ZoomInAt(x, y);
    }
    if (tool == MapTool::Info) {
        if (button == Qt::LeftButton) InfoClick(x, y);
        if (button != Qt::RightButton) ShowView();
        return;
    }
    RenderMapCounted();
    ShowView();
}
