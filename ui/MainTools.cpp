// The main window's part in the map tools: the tool buttons, the map
// image's events handed to the tools' state machine, and what the machine
// asks of the window (renders, cursors, the edge-scroll timer).

#include <QKeyEvent>

#include "platform/ScreenCursor.h"
#include "ui/Load.h"
#include "ui/Main.h"

using namespace tarvelin;

namespace {

// What Qt names the key of I when the keyboard types Russian: Ш, U+0428.
constexpr int kKeyCyrillicSha = 0x0428;

// Anything but the right and middle buttons counts as the left one.
MouseButton ButtonOf(Qt::MouseButton b) {
    return b == Qt::RightButton    ? MouseButton::Right
           : b == Qt::MiddleButton ? MouseButton::Middle
                                   : MouseButton::Left;
}

}  // namespace

// The checked button is the one record of the tool, read afresh at each call; with none of these
// three checked it is Pan.
MapTool TForm1::ChosenTool() const {
    if (ToolButton[2]->isChecked()) return MapTool::ZoomIn;
    if (ToolButton[3]->isChecked()) return MapTool::ZoomOut;
    if (ToolButton[4]->isChecked()) return MapTool::Info;
    return MapTool::Pan;
}

void TForm1::ToolButton1Click() { ShowTool(MapTool::Pan); }
void TForm1::ToolButton2Click() { ShowTool(MapTool::ZoomIn); }
void TForm1::ToolButton3Click() { ShowTool(MapTool::ZoomOut); }
void TForm1::ToolButton4Click() { ShowTool(MapTool::Info); }

// Changes only what the image shows. The tool itself follows from the buttons, through ChosenTool.
void TForm1::ShowTool(MapTool tool) {
    Image1->SetCursorNumber(ToolCursor(tool));
    // Where Enter points the info tool on the focused map.
    Image1->SetMiddleMarked(tool == MapTool::Info);
}

// DescribeMap compares the current view with this one to tell whether the whole map is shown.
View TForm1::WholeMapView() const {
    return FitWholeMap(display_.CurrentView(), display_.Map(), display_.ImageSize());
}

void TForm1::ToolButton6Click() {
    display_.SetView(WholeMapView());
    RenderAndShow();
}

// The picture is shown again without a new render, as after an info click.
void TForm1::ToolButton7Click() {
    display_.SetSelection({});
    ShowView();
}

void TForm1::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    tools_.Image1MouseDown(ButtonOf(button), x, y);
}

// Moves are dropped while render_.midPan is set, as are the steps in EdgeScrollStep, so neither
// shifts the map at that time.
void TForm1::Image1MouseMove(int x, int y) {
    if (render_.midPan) return;
    tools_.Image1MouseMove(x, y);
}

void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y) {
    tools_.Image1MouseUp(ButtonOf(button), x, y);
}

void TForm1::Image1MouseWheel(int steps, int x, int y) { tools_.Image1MouseWheel(steps, x, y); }

// Several keys may share one action, and the first row that matches decides.
void TForm1::Image1KeyDown(QKeyEvent* e) {
    static const struct {
        int key;
        MapKey action;
    } kKeys[] = {{Qt::Key_Left, MapKey::Left},
                 {Qt::Key_Right, MapKey::Right},
                 {Qt::Key_Up, MapKey::Up},
                 {Qt::Key_Down, MapKey::Down},
                 {Qt::Key_PageUp, MapKey::ZoomIn},
                 {Qt::Key_Plus, MapKey::ZoomIn},
                 {Qt::Key_Equal, MapKey::ZoomIn},
                 {Qt::Key_PageDown, MapKey::ZoomOut},
                 {Qt::Key_Minus, MapKey::ZoomOut},
                 {Qt::Key_Home, MapKey::WholeMap},
                 {Qt::Key_Escape, MapKey::Escape},
                 {Qt::Key_Return, MapKey::Info},
                 {Qt::Key_Enter, MapKey::Info},
                 {Qt::Key_I, MapKey::Info},
                 // The same key in the Russian layout.
                 {kKeyCyrillicSha, MapKey::Info}};
    for (const auto& k : kKeys)
        if (k.key == e->key()) {
            // KeyDown returns false for a key it has no use for, such as Escape when nothing is
            // under way or an info key with another tool chosen. The event is then ignored, and Qt
            // offers it to the parent widget.
            e->setAccepted(tools_.KeyDown(k.action));
            return;
        }
    e->ignore();
}

void TForm1::EdgeScrollStep() {
    if (render_.midPan) return;
    tools_.EdgeScrollStep();
}

// RenderWhenLeavingBuffer relies on beforeEvents: it resets the shift and the drag's origin there,
// before a pending mouse move can use the old ones. The state kept in render_ is what RunWhenIdle
// looks at.
void TForm1::RenderMap(const std::function<void()>& beforeEvents) {
    RenderBusily(
        render_, [this] { display_.RenderMap(); }, beforeEvents);
}

void TForm1::ShowView() { display_.ShowView(); }

// Goes through the tools, which after drawing also act on the keys typed meanwhile. RenderMap and
// ShowView called by themselves would leave those keys waiting.
void TForm1::RenderAndShow() { tools_.RenderAndShow(); }

int TForm1::ScreenCursor() const { return GetScreenCursor(); }
// The leading :: picks the global function; without it the method would call itself without end.
void TForm1::SetScreenCursor(int number) { ::SetScreenCursor(number); }
void TForm1::SetImageCursor(int number) { Image1->SetCursorNumber(number); }

// This is the loader's Timer1. The window's own Timer1 scrolls the banner.
void TForm1::SetEdgeTimer(bool running) {
    if (running)
        loader_.Timer1->start();
    else
        loader_.Timer1->stop();
}

void TForm1::UpdateImage() { Image1->update(); }
