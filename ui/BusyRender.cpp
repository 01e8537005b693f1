#include "ui/BusyRender.h"

#include <QCoreApplication>

#include "platform/ScreenCursor.h"

using namespace tarvelin;

namespace {

// Puts back the screen cursor and the render state it found, however the
// render ends. A render begun inside another's round of events leaves the
// outer one's hourglass and state as they were.
class RenderRestore {
  public:
    explicit RenderRestore(RenderState& state)
        : state_(state), saved_(state), cursor_(GetScreenCursor()) {}
    ~RenderRestore() {
        state_ = saved_;
        SetScreenCursor(cursor_);
    }
    RenderRestore(const RenderRestore&) = delete;
    RenderRestore& operator=(const RenderRestore&) = delete;

  private:
    RenderState& state_;
    const RenderState saved_;
    const int cursor_;
};

}  // namespace

void RenderBusily(RenderState& state, const std::function<void()>& draw,
                  const std::function<void()>& beforeEvents) {
    const RenderRestore restore(state);
    SetScreenCursor(crHourGlass);
    draw();
    if (beforeEvents) {
        beforeEvents();
        state.midPan = true;
    }
    state.eventsRunning = true;
    QCoreApplication::processEvents();
}
