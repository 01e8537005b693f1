#pragma once

// A render of the main window: the map drawn with the hourglass showing,
// then a round of the events that came meanwhile. What the window knows of
// the render under way, and the cursor, are put back on every way out of it,
// an exception included: a render that failed must not leave the hourglass
// on and the map tools deaf to every press and key.

#include <functional>

// What the window knows of its render under way.
struct RenderState {
    // The render lets pending events run: a command from one of them waits
    // for the render's end, or it would see half of its view.
    bool eventsRunning = false;
    // ... and it was begun in the middle of a pan or a scroll: moves and
    // ticks among those events wait for the next ones instead of starting
    // renders of their own inside it.
    bool midPan = false;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

// Runs `draw` with the hourglass as the screen cursor, then `beforeEvents`
// (when given: a render inside a pan or a scroll) and lets pending events run
// once, before the cursor is restored: clicks made meanwhile are dropped.
// `state` tells of the render meanwhile. The cursor and `state` are as they
// were before on every way out, whichever step throws.
void RenderBusily(RenderState& state, const std::function<void()>& draw,
                  const std::function<void()>& beforeEvents = {});
