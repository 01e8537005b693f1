#pragma once

// The map tools: the state machine over the map image's mouse events and
// the edge-scroll timer. A plain class: what it needs of the window (the
// view, renders, cursors, the timer, the info click) comes through
// MapToolHost, so it is tested without widgets.

#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "render/View.h"

enum class MapTool { Pan, ZoomIn, ZoomOut, Info };
enum class MouseButton { Left, Right, Middle };
// What the keyboard does to the focused map.
enum class MapKey { Left, Right, Up, Down, ZoomIn, ZoomOut, WholeMap, Escape, Info };

class MapToolHost {
  public:
    virtual ~MapToolHost() = default;
    virtual MapTool ChosenTool() const = 0;
    virtual const tarvelin::View& CurrentView() const = 0;
    virtual void SetView(const tarvelin::View& view) = 0;
    virtual QSize ImageSize() const = 0;
    // The map buffer, whose window the image shows moved by the shift.
    virtual QSize BufferSize() const = 0;
    virtual QPoint Shift() const = 0;
    virtual void SetShift(QPoint shift) = 0;
    // Renders at the current view. `beforeEvents`, when given, runs after
    // the drawing and before pending events are let run.
    virtual void RenderMap(const std::function<void()>& beforeEvents = {}) = 0;
    virtual void ShowView() = 0;
    // The screen cursor: the hourglass while a render runs.
    virtual int ScreenCursor() const = 0;
    virtual void SetScreenCursor(int number) = 0;
    virtual void SetImageCursor(int number) = 0;
    // The edge-scroll timer: while it runs, each tick is an EdgeScrollStep.
    virtual void SetEdgeTimer(bool running) = 0;
    // The map image's surface, for the zoom band; UpdateImage shows it. Its
    // pixels are device pixels, this many per logical pixel.
    virtual tarvelin::Canvas& ImageCanvas() = 0;
    virtual double DevicePixelRatio() const { return 1; }
    // The current view at the scale that shows the whole map.
    virtual tarvelin::View WholeMapView() const = 0;
    virtual void UpdateImage() = 0;
    virtual void InfoClick(int x, int y) = 0;
};

// The cursor of the map image for a tool: the pan hand, a magnifier, or the
// pointing hand.
int ToolCursor(MapTool tool);

class TMapTools {
  public:
    explicit TMapTools(MapToolHost& host) : host_(host) {}

    void Image1MouseDown(MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(MouseButton button, int x, int y);
    // The mouse wheel zooms about the pointer, one zoom step a notch.
    void Image1MouseWheel(int steps, int x, int y);
    // One edge-scroll step (the tool form's Timer1Timer); nothing unless a
    // scroll is under way.
    void EdgeScrollStep();
    // A key pressed while the map has the keyboard: the arrows pan by an
    // eighth of the image, zoom in and out go one zoom step about the image's
    // centre within the zoom limits, the whole map shows it all, and Escape
    // ends a drag, a band or a scroll under way. With the info tool, Info is
    // its click at the image's middle. False for a key it leaves.
    bool KeyDown(MapKey key);
    // Renders and shows the view; then the keys typed meanwhile act, in order.
    // The window's own renders (resize, finds, whole map) come here too.
    void RenderAndShow();

  private:
    // What the pointer's buttons are doing on the map.
    enum class State {
        Idle,        // nothing: the wheel and the keys act
        ButtonHeld,  // a press whose tool acts at its release
        PanDrag,     // the map follows the pointer (pan tool, left button)
        ZoomBand,    // a band from the press to the pointer (zoom in, left button)
        EdgeScroll,  // a press in an edge zone: the timer moves the map
    };

    void DrawBand(QPoint corner);
    // The band's corners are far enough apart on both axes to zoom to it.
    bool BandHasArea() const;
    bool WindowLeavesBuffer() const;
    // Renders when a pan or scroll carried the window out of the buffer,
    // going on from there; true if it did. `anchor` is where a drag goes on from.
    bool RenderWhenLeavingBuffer(QPoint anchor);
    // The view moved from where the drag or scroll began by the shift.
    void FollowShift(QPoint shift);
    // Stops the edge scroll and renders where it came to.
    void EndEdgeScroll();
    // Ends a pan drag where the map is now; the caller renders, or not.
    void EndPanDrag();
    // Pen width and points of the band on the image's device pixels.
    int BandPenWidth() const;
    QPoint ToDevice(QPoint logical) const;

    MapToolHost& host_;
    State state_ = State::Idle;
    // The edge zone the pointer rests in, as the direction it scrolls: (0, 0)
    // outside the zones. A press there begins a scroll.
    QPoint edgeZone_;
    // The view when the drag or the scroll began, or when it last rendered:
    // the shift counts from there.
    tarvelin::View dragOrigin_;
    // Where a pan drag's pointer began (or last rendered), or a band's fixed
    // corner; (-1, -1) when neither is under way.
    QPoint anchor_{-1, -1};
    // The band's other corner as last drawn, at the pointer: none before the
    // first move.
    std::optional<QPoint> bandCorner_;
    int cursorBeforeDrag_ = 0;
    tarvelin::PenMode penModeBeforeBand_ = tarvelin::PenMode::Copy;
    std::vector<MapKey> pendingKeys_;  // typed while a render ran
};
