#pragma once

// The map tools: the state machine over the map image's mouse events and
// the edge-scroll timer. A plain class: what it needs of the window (the
// view, renders, cursors, the timer, the info click) comes through
// MapToolHost, so it is tested without widgets.

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Bitmap.h"
#include "render/View.h"

enum class MapTool { Pan, ZoomIn, ZoomOut, Info };
enum class MouseButton { Left, Right, Middle };
// What the keyboard does to the focused map.
enum class MapKey { Left, Right, Up, Down, ZoomIn, ZoomOut, WholeMap, Escape };

class MapToolHost {
  public:
    virtual ~MapToolHost() = default;
    virtual MapTool ChosenTool() const = 0;
    virtual const View& CurrentView() const = 0;
    virtual void SetView(const View& view) = 0;
    virtual QSize ImageSize() const = 0;
    // The map buffer, whose window the image shows moved by the shift.
    virtual QSize BufferSize() const = 0;
    virtual QPoint Shift() const = 0;
    virtual void SetShift(QPoint shift) = 0;
    // Renders at the current view. `beforeEvents`, when given, runs after
    // the drawing and before pending events are let run.
    virtual void RenderMap(const std::function<void()>& beforeEvents = {}) = 0;
    virtual void ShowView() = 0;
    virtual int ScreenCursor() const = 0;
    virtual void SetScreenCursor(int number) = 0;
    virtual int ImageCursor() const = 0;
    virtual void SetImageCursor(int number) = 0;
    virtual bool EdgeTimerActive() const = 0;
    virtual void SetEdgeTimer(bool running) = 0;
    // The map image's surface, for the zoom band; UpdateImage shows it. Its
    // pixels are device pixels, this many per logical pixel.
    virtual Canvas& ImageCanvas() = 0;
    virtual double DevicePixelRatio() const { return 1; }
    // The current view at the scale that shows the whole map.
    virtual View WholeMapView() const = 0;
    virtual void UpdateImage() = 0;
    virtual void InfoClick(int x, int y) = 0;
};

// The cursor of the map image for a tool: 1, 3, 4, or the pointing hand.
int ToolCursor(MapTool tool);

class TMapTools {
  public:
    explicit TMapTools(MapToolHost& host) : host_(host) {}

    void Image1MouseDown(MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(MouseButton button, int x, int y);
    // The mouse wheel zooms about the pointer, one zoom step a notch.
    void Image1MouseWheel(int steps, int x, int y);
    // One edge-scroll step (the tool form's Timer1Timer).
    void EdgeScrollStep();
    // A key pressed while the map has the keyboard: the arrows pan by an
    // eighth of the image, zoom in and out go one zoom step about the image's
    // centre within the zoom limits, the whole map shows it all, and Escape
    // ends a drag, a band or a scroll under way. False for a key it leaves.
    bool KeyDown(MapKey key);
    void BeginEdgeScroll();
    // Renders and shows the view; then the keys typed meanwhile act, in order.
    // The window's own renders (resize, finds, whole map) come here too.
    void RenderAndShow();

    int32_t DragOriginX = 0, DragOriginY = 0;
    int32_t AnchorX = -1, AnchorY = -1;
    int32_t BandCornerX = 0, BandCornerY = 0;
    int SavedCursor = 0;
    bool EdgeScrollMode = false;
    bool EdgeZoneHit = false;
    bool BandValid = false;
    bool BandDrawn = false;
    bool ButtonHeld = false;
    PenMode SavedPenMode = PenMode::Copy;
    // A pan drag is under way. AnchorX alone cannot tell: a drag that ran
    // past the buffer moves its anchor with it, possibly outside the image.
    bool PanDragging = false;

  private:
    void DrawBand(int cornerX, int cornerY);
    bool WindowLeavesBuffer() const;
    // Renders when a pan or scroll carried the window out of the buffer,
    // going on from there; true if it did. `anchor` is where a drag goes on from.
    bool RenderWhenLeavingBuffer(QPoint anchor);
    // Stops the edge scroll and renders where it came to.
    void EndEdgeScroll();
    // Ends a pan drag where the map is now; the caller renders, or not.
    void EndPanDrag();
    // Pen width and points of the band on the image's device pixels.
    int BandPenWidth() const;
    QPoint ToDevice(QPoint logical) const;

    MapToolHost& host_;
    std::vector<MapKey> pendingKeys_;  // typed while a render ran
};
