// A render of the window under the hourglass: the cursor and the render's
// state are put back however it ends.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>
#include <stdexcept>

#include "platform/ScreenCursor.h"
#include "ui/BusyRender.h"

using namespace tarvelin;

namespace {

struct RenderFailed : std::runtime_error {
    RenderFailed() : std::runtime_error("render failed") {}
};

TEST(BusyRender, TheStateIsTheRendersWhileItRuns) {
    SetScreenCursor(crHandPoint);
    RenderState state;
    int cursorWhileDrawing = 0;
    std::optional<RenderState> beforeEvents;
    RenderBusily(
        state, [&] { cursorWhileDrawing = GetScreenCursor(); }, [&] { beforeEvents = state; });
    EXPECT_EQ(cursorWhileDrawing, crHourGlass);
    ASSERT_TRUE(beforeEvents);
    EXPECT_EQ(*beforeEvents, RenderState{});  // not yet letting events run
    EXPECT_EQ(state, RenderState{});
    EXPECT_EQ(GetScreenCursor(), crHandPoint);
    SetScreenCursor(crDefault);
}

// Whichever step throws, the exception goes on to the caller and the cursor
// and the state are as before the render.
TEST(BusyRender, AThrowFromAnyStepPutsEverythingBack) {
    const struct {
        const char* name;
        bool drawThrows, beforeEventsThrows;
        RenderState outer;  // the state of a render this one runs inside
        int cursor;
    } cases[] = {
        {"drawing", true, false, {}, crDefault},
        {"the_step_before_the_events", false, true, {}, crHandPoint},
        {"inside_another_renders_events", true, false, {true, false}, crHourGlass},
        {"inside_a_pan_renders_events", false, true, {true, true}, crHourGlass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreenCursor(c.cursor);
        RenderState state = c.outer;
        auto step = [](bool throws) {
            return [throws] {
                if (throws) throw RenderFailed();
            };
        };
        EXPECT_THROW(RenderBusily(state, step(c.drawThrows), step(c.beforeEventsThrows)),
                     RenderFailed);
        EXPECT_EQ(state, c.outer);
        EXPECT_EQ(GetScreenCursor(), c.cursor);
    }
    SetScreenCursor(crDefault);
}

// A render begun from an event of another's round hands the outer one back
// its hourglass and state.
TEST(BusyRender, ARenderInsideAnothersEventsLeavesTheOuterOneAsItWas) {
    SetScreenCursor(crDefault);
    RenderState state;
    std::optional<RenderState> afterInner;
    int cursorAfterInner = 0;
    RenderBusily(
        state,
        [&] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&] {
                    RenderBusily(state, [] {});
                    afterInner = state;
                    cursorAfterInner = GetScreenCursor();
                },
                Qt::QueuedConnection);
        },
        [] {});
    ASSERT_TRUE(afterInner);
    EXPECT_EQ(*afterInner, (RenderState{true, true}));
    EXPECT_EQ(cursorAfterInner, crHourGlass);
    EXPECT_EQ(state, RenderState{});
    EXPECT_EQ(GetScreenCursor(), crDefault);
}

}  // namespace
