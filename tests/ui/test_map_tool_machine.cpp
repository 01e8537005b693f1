// The map tools' state machine alone, on a host that records what it is asked.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ScreenCursor.h"
#include "render/Zoom.h"
#include "resources/CursorSlots.h"
#include "ui/BusyRender.h"
#include "ui/MapTools.h"

using namespace tarvelin;

// Readable failures; GoogleTest finds the printer in its type's namespace.
namespace tarvelin {
static void PrintTo(const View& v, std::ostream* os) {
    *os << "{" << v.Scale << ", " << v.GlobalOffX << ", " << v.GlobalOffY << "}";
}
}  // namespace tarvelin
static void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

constexpr QSize kImage(1000, 700);
// The image with the buffer's margin on every side.
constexpr QSize kBuffer(kImage.width() + 2 * kBufferMargin, kImage.height() + 2 * kBufferMargin);
constexpr View kStart{1, 5000, 5000};
// Offsets from the pointer to the magnifier's lens, where a zoom band's corners are.
constexpr QPoint kLens(14, 13);

class FakeHost : public MapToolHost {
  public:
    struct Render {
        View view;
        QPoint shift;
        bool midPan;  // given a step to run before pending events
    };

    MapTool tool = MapTool::Pan;
    View view = kStart;
    QPoint shift;
    int screenCursor = crDefault;
    int imageCursor = crPanHand;
    bool edgeTimer = false;
    Bitmap picture{kImage.width(), kImage.height(), PixelFormat::Rgb24};
    std::vector<Render> renders;
    int shows = 0;
    int updates = 0;  // of the image's surface, where a band is drawn
    std::vector<QPoint> infoClicks;
    // Runs, once, when the next render lets pending events run.
    std::function<void()> pendingEvents;

    MapTool ChosenTool() const override { return tool; }
    const View& CurrentView() const override { return view; }
    void SetView(const View& v) override { view = v; }
    QSize ImageSize() const override { return kImage; }
    QSize BufferSize() const override { return kBuffer; }
    QPoint Shift() const override { return shift; }
    void SetShift(QPoint s) override { shift = s; }
    void RenderMap(const std::function<void()>& beforeEvents) override {
        renders.push_back({view, shift, static_cast<bool>(beforeEvents)});
        if (beforeEvents) beforeEvents();
        if (pendingEvents) std::exchange(pendingEvents, nullptr)();
    }
    void ShowView() override { ++shows; }
    int ScreenCursor() const override { return screenCursor; }
    void SetScreenCursor(int number) override { screenCursor = number; }
    void SetImageCursor(int number) override { imageCursor = number; }
    void SetEdgeTimer(bool running) override { edgeTimer = running; }
    Canvas& ImageCanvas() override { return picture.GetCanvas(); }
    void UpdateImage() override { ++updates; }
    void InfoClick(int x, int y) override { infoClicks.emplace_back(x, y); }
    View WholeMapView() const override { return {0.25, view.GlobalOffX, view.GlobalOffY}; }
};

struct Machine {
    FakeHost host;
    TMapTools tools{host};

    void Click(MouseButton b, QPoint p) {
        tools.Image1MouseDown(b, p.x(), p.y());
        tools.Image1MouseUp(b, p.x(), p.y());
    }
    void Move(QPoint p) { tools.Image1MouseMove(p.x(), p.y()); }

    // Nothing is under way, as the host sees it: a move in the middle of the
    // image asks only for the tool's cursor, a tick moves nothing, and an
    // arrow key moves the map at once.
    void ExpectIdle() {
        const View before = host.view;
        const size_t renders = host.renders.size();
        const int shows = host.shows, updates = host.updates;
        Move({500, 350});
        tools.EdgeScrollStep();
        EXPECT_EQ(host.imageCursor, ToolCursor(host.tool));
        EXPECT_EQ(host.view, before);
        EXPECT_EQ(host.shift, QPoint(0, 0));
        EXPECT_EQ(host.shows, shows);
        EXPECT_EQ(host.updates, updates);
        EXPECT_FALSE(host.edgeTimer);
        EXPECT_TRUE(tools.KeyDown(MapKey::Right));
        EXPECT_EQ(host.view, PannedBy(before, {125, 0}));
        EXPECT_EQ(host.renders.size(), renders + 1);
    }
};

TEST(MapToolMachine, PanDragShiftsTheWindowAndRendersOnceAtTheRelease) {
    const struct {
        const char* name;
        QPoint press;
        std::vector<QPoint> moves;  // the last is where the button is released
        QPoint wantShift;           // at the last move
        size_t wantRenders;         // at the release
    } cases[] = {
        {"still_click", {500, 300}, {{500, 300}}, {0, 0}, 0},
        {"left_and_up", {500, 300}, {{450, 290}, {300, 250}}, {200, 50}, 1},
        {"right_and_down", {500, 300}, {{510, 320}, {800, 600}}, {-300, -300}, 1},
        {"outside_the_image", {20, 20}, {{-40, -30}}, {60, 50}, 1},
        {"there_and_back", {500, 300}, {{600, 400}, {500, 300}}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.tools.Image1MouseDown(MouseButton::Left, c.press.x(), c.press.y());
        EXPECT_EQ(m.host.screenCursor, crGrabHand);
        for (QPoint p : c.moves) m.Move(p);
        EXPECT_EQ(m.host.shift, c.wantShift);
        EXPECT_EQ(m.host.view, PannedBy(kStart, c.wantShift));
        EXPECT_TRUE(m.host.renders.empty());  // the buffer covers the whole drag
        EXPECT_EQ(m.host.shows, static_cast<int>(c.moves.size()));
        const QPoint end = c.moves.back();
        m.tools.Image1MouseUp(MouseButton::Left, end.x(), end.y());
        ASSERT_EQ(m.host.renders.size(), c.wantRenders);
        for (const auto& r : m.host.renders) {
            EXPECT_EQ(r.shift, QPoint(0, 0));  // the buffer is redrawn where the window came to
            EXPECT_EQ(r.view, PannedBy(kStart, c.wantShift));
            EXPECT_FALSE(r.midPan);
        }
        EXPECT_EQ(m.host.view, PannedBy(kStart, c.wantShift));
        EXPECT_EQ(m.host.shift, QPoint(0, 0));
        EXPECT_EQ(m.host.screenCursor, crDefault);
        m.ExpectIdle();
    }
}

// The right button does nothing with the pan tool, in the middle of a drag
// too: the drag goes on and ends at the left button's release.
TEST(MapToolMachine, ARightClickDuringAPanDragLeavesTheDragGoing) {
    Machine m;
    m.tools.Image1MouseDown(MouseButton::Left, 500, 300);
    m.Move({450, 300});
    m.Click(MouseButton::Right, {450, 300});
    EXPECT_EQ(m.host.screenCursor, crGrabHand);
    m.Move({400, 280});
    EXPECT_EQ(m.host.shift, QPoint(100, 20));
    m.tools.Image1MouseUp(MouseButton::Left, 400, 280);
    ASSERT_EQ(m.host.renders.size(), 1u);
    EXPECT_EQ(m.host.renders[0].view, PannedBy(kStart, {100, 20}));
    EXPECT_EQ(m.host.screenCursor, crDefault);
    m.ExpectIdle();
}

TEST(MapToolMachine, ClicksOfEachToolAndButton) {
    const QPoint at(300, 200);
    enum class Does { Nothing, RendersOnly, ZoomsIn, ZoomsOut, ShowsOnly, Informs };
    const struct {
        const char* name;
        MapTool tool;
        MouseButton button;
        Does does;
    } cases[] = {
        {"pan_left", MapTool::Pan, MouseButton::Left, Does::Nothing},
        {"pan_right", MapTool::Pan, MouseButton::Right, Does::Nothing},
        {"pan_middle", MapTool::Pan, MouseButton::Middle, Does::RendersOnly},
        {"zoom_in_left", MapTool::ZoomIn, MouseButton::Left, Does::ZoomsIn},
        {"zoom_in_right", MapTool::ZoomIn, MouseButton::Right, Does::ZoomsOut},
        {"zoom_in_middle", MapTool::ZoomIn, MouseButton::Middle, Does::RendersOnly},
        {"zoom_out_left", MapTool::ZoomOut, MouseButton::Left, Does::ZoomsOut},
        {"zoom_out_right", MapTool::ZoomOut, MouseButton::Right, Does::ZoomsIn},
        {"zoom_out_middle", MapTool::ZoomOut, MouseButton::Middle, Does::ZoomsIn},
        {"info_left", MapTool::Info, MouseButton::Left, Does::Informs},
        {"info_right", MapTool::Info, MouseButton::Right, Does::Nothing},
        {"info_middle", MapTool::Info, MouseButton::Middle, Does::ShowsOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.tool = c.tool;
        m.Click(c.button, at);
        const bool renders =
            c.does == Does::RendersOnly || c.does == Does::ZoomsIn || c.does == Does::ZoomsOut;
        const View want = c.does == Does::ZoomsIn    ? ZoomInAt(kStart, at, kImage)
                          : c.does == Does::ZoomsOut ? ZoomOutAt(kStart, at, kImage)
                                                     : kStart;
        EXPECT_EQ(m.host.view, want);
        EXPECT_EQ(m.host.renders.size(), renders ? 1u : 0u);
        EXPECT_EQ(m.host.shows, renders || c.does == Does::ShowsOnly || c.does == Does::Informs);
        EXPECT_EQ(m.host.infoClicks,
                  c.does == Does::Informs ? std::vector<QPoint>{at} : std::vector<QPoint>{});
        EXPECT_EQ(m.host.screenCursor, crDefault);
        m.ExpectIdle();
    }
}

TEST(MapToolMachine, ZoomBandCornersAreNormalisedAndANarrowBandZoomsInAtThePoint) {
    const struct {
        const char* name;
        QPoint press;
        std::vector<QPoint> moves;
        QPoint release;
        bool zoomsToBand;
    } cases[] = {
        {"plain_click", {400, 300}, {}, {400, 300}, false},
        {"down_right", {400, 300}, {{500, 400}, {700, 500}}, {700, 500}, true},
        {"up_left", {700, 500}, {{600, 400}, {400, 300}}, {400, 300}, true},
        {"down_left", {700, 300}, {{400, 500}}, {400, 500}, true},
        {"up_right", {400, 500}, {{700, 300}}, {700, 300}, true},
        {"exactly_ten", {400, 300}, {{410, 310}}, {410, 310}, true},
        {"nine_wide", {400, 300}, {{409, 500}}, {409, 500}, false},
        {"nine_high", {400, 300}, {{700, 309}}, {700, 309}, false},
        {"nine_wide_leftwards", {400, 300}, {{391, 500}}, {391, 500}, false},
        // A band moved back onto the press's column has no width.
        {"back_to_the_column", {400, 300}, {{700, 500}, {400, 500}}, {400, 500}, false},
        // The band is the release's, not the last move's.
        {"released_elsewhere", {400, 300}, {{405, 305}}, {700, 500}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.tool = MapTool::ZoomIn;
        m.tools.Image1MouseDown(MouseButton::Left, c.press.x(), c.press.y());
        EXPECT_EQ(m.host.picture.GetCanvas().GetPenMode(), PenMode::Not);  // the band inverts
        for (QPoint p : c.moves) m.Move(p);
        EXPECT_TRUE(m.host.renders.empty());
        m.tools.Image1MouseUp(MouseButton::Left, c.release.x(), c.release.y());
        const QPoint a = c.press + kLens, b = c.release + kLens;
        const View want = c.zoomsToBand
                              ? ZoomToRect(kStart, {std::min(a.x(), b.x()), std::min(a.y(), b.y())},
                                           {std::max(a.x(), b.x()), std::max(a.y(), b.y())}, kImage)
                              : ZoomInAt(kStart, c.release, kImage);
        EXPECT_EQ(m.host.view, want);
        ASSERT_EQ(m.host.renders.size(), 1u);
        EXPECT_EQ(m.host.renders[0].view, want);
        EXPECT_EQ(m.host.picture.GetCanvas().GetPenMode(), PenMode::Copy);
        m.ExpectIdle();
    }
}

TEST(MapToolMachine, AtTheLargestScaleNoBandIsDrawn) {
    const View largest{kLargestScale, 5000, 5000};
    const struct {
        const char* name;
        MouseButton button;
        View want;
    } cases[] = {
        {"left_only_renders", MouseButton::Left, largest},
        {"right_zooms_out", MouseButton::Right, ZoomOutAt(largest, {600, 450}, kImage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.tool = MapTool::ZoomIn;
        m.host.view = largest;
        m.tools.Image1MouseDown(c.button, 400, 300);
        EXPECT_EQ(m.host.picture.GetCanvas().GetPenMode(), PenMode::Copy);
        m.Move({600, 450});
        EXPECT_EQ(m.host.updates, 0);
        m.tools.Image1MouseUp(c.button, 600, 450);
        EXPECT_EQ(m.host.view, c.want);
        EXPECT_EQ(m.host.renders.size(), 1u);
    }
}

TEST(MapToolMachine, EdgeZonesTheirCursorsAndTheirSteps) {
    // The zones are 20 pixels deep; a corner takes the corner's cursor.
    const struct {
        const char* name;
        MapTool tool;
        QPoint at;
        int cursor;
        QPoint step;  // what one tick moves the window by; none outside the zones
    } cases[] = {
        {"left", MapTool::Pan, {19, 300}, crEdgeLeft, {-10, 0}},
        {"left_border", MapTool::Pan, {20, 300}, crPanHand, {0, 0}},
        {"right_border", MapTool::Pan, {980, 300}, crPanHand, {0, 0}},
        {"right", MapTool::Pan, {981, 300}, crEdgeRight, {10, 0}},
        {"top", MapTool::ZoomIn, {500, 19}, crEdgeUp, {0, -10}},
        {"top_border", MapTool::ZoomIn, {500, 20}, crZoomInLens, {0, 0}},
        {"bottom_border", MapTool::ZoomOut, {500, 680}, crZoomOutLens, {0, 0}},
        {"bottom", MapTool::ZoomOut, {500, 681}, crEdgeDown, {0, 10}},
        {"top_left", MapTool::Info, {5, 5}, crEdgeUpLeft, {-10, -10}},
        {"top_right", MapTool::Pan, {995, 5}, crEdgeUpRight, {10, -10}},
        {"bottom_right", MapTool::Pan, {995, 695}, crEdgeDownRight, {10, 10}},
        {"bottom_left", MapTool::Pan, {5, 695}, crEdgeDownLeft, {-10, 10}},
        {"inside_info", MapTool::Info, {500, 300}, crHandPoint, {0, 0}},
        {"outside_the_image", MapTool::Pan, {-5, 300}, crEdgeLeft, {-10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool inZone = c.step != QPoint(0, 0);
        Machine m;
        m.host.tool = c.tool;
        m.host.imageCursor = 0;
        m.Move(c.at);
        EXPECT_EQ(m.host.imageCursor, c.cursor);
        EXPECT_TRUE(m.host.renders.empty());
        // A press in a zone starts the ticks; each tick moves the window on.
        m.tools.Image1MouseDown(MouseButton::Left, c.at.x(), c.at.y());
        EXPECT_EQ(m.host.edgeTimer, inZone);
        if (!inZone) {
            EXPECT_EQ(m.host.imageCursor, ToolCursor(c.tool));
            continue;
        }
        for (int tick = 1; tick <= 3; ++tick) {
            m.tools.EdgeScrollStep();
            EXPECT_EQ(m.host.shift, c.step * tick);
            EXPECT_EQ(m.host.view, PannedBy(kStart, c.step * tick));
        }
        EXPECT_TRUE(m.host.renders.empty());
        // Leaving the zones with the button still held stops at once and renders there.
        m.Move({500, 300});
        EXPECT_FALSE(m.host.edgeTimer);
        EXPECT_EQ(m.host.imageCursor, ToolCursor(c.tool));
        EXPECT_EQ(m.host.shift, QPoint(0, 0));
        ASSERT_EQ(m.host.renders.size(), 1u);
        EXPECT_EQ(m.host.renders[0].view, PannedBy(kStart, c.step * 3));
        EXPECT_EQ(m.host.renders[0].shift, QPoint(0, 0));
        // Back in a zone: no ticks until the next press, and a tick that
        // comes all the same moves nothing.
        m.Move(c.at);
        EXPECT_FALSE(m.host.edgeTimer);
        m.tools.EdgeScrollStep();
        EXPECT_EQ(m.host.shift, QPoint(0, 0));
        EXPECT_EQ(m.host.view, PannedBy(kStart, c.step * 3));
    }
}

TEST(MapToolMachine, ReleaseInAZoneEndsTheScrollWithOneRender) {
    Machine m;
    m.Move({995, 300});
    m.tools.Image1MouseDown(MouseButton::Left, 995, 300);
    for (int i = 0; i < 40; ++i) m.tools.EdgeScrollStep();
    EXPECT_TRUE(m.host.renders.empty());
    m.tools.Image1MouseUp(MouseButton::Left, 995, 300);
    EXPECT_FALSE(m.host.edgeTimer);
    EXPECT_EQ(m.host.shift, QPoint(0, 0));
    ASSERT_EQ(m.host.renders.size(), 1u);
    EXPECT_EQ(m.host.renders[0].view, PannedBy(kStart, {400, 0}));
    // The pointer still rests in the zone: the next press scrolls again.
    m.tools.Image1MouseDown(MouseButton::Left, 995, 300);
    EXPECT_TRUE(m.host.edgeTimer);
}

// A pan or a scroll that would carry the window out of the buffer renders
// there and then, and goes on from the new buffer. Its state is brought up to
// date before the render lets pending events run: a move among them must
// continue from the new buffer, not from the old one.
TEST(MapToolMachine, RenderLeavingTheBufferUpdatesThePanBeforeEventsRun) {
    const struct {
        const char* name;
        // Starts the pan or the scroll, with the window going in `direction`.
        std::function<void(Machine&)> start;
        // Carries the window `pixels` from where it started.
        std::function<void(Machine&, int pixels)> carry;
        QPoint direction;
    } cases[] = {
        {"drag_right",
         [](Machine& m) { m.tools.Image1MouseDown(MouseButton::Left, 900, 350); },
         [](Machine& m, int p) {
             m.Move({900 - p, 350});
         },
         {1, 0}},
        {"drag_up",
         [](Machine& m) { m.tools.Image1MouseDown(MouseButton::Left, 500, 100); },
         [](Machine& m, int p) {
             m.Move({500, 100 + p});
         },
         {0, -1}},
        {"scroll_right",
         [](Machine& m) {
             m.Move({995, 300});
             m.tools.Image1MouseDown(MouseButton::Left, 995, 300);
         },
         [](Machine& m, int p) {
             while (m.host.view.GlobalOffX - kStart.GlobalOffX < p) m.tools.EdgeScrollStep();
         },
         {1, 0}},
        {"scroll_up",
         [](Machine& m) {
             m.Move({500, 5});
             m.tools.Image1MouseDown(MouseButton::Left, 500, 5);
         },
         [](Machine& m, int p) {
             while (kStart.GlobalOffY - m.host.view.GlobalOffY < p) m.tools.EdgeScrollStep();
         },
         {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        c.start(m);
        // The window's edge reaches the buffer's: still inside.
        c.carry(m, kBufferMargin);
        EXPECT_TRUE(m.host.renders.empty());
        EXPECT_EQ(m.host.shift, c.direction * kBufferMargin);
        // One step past it renders at once; a move (or a tick) among the
        // events that render lets run carries on from the new buffer.
        const int past = kBufferMargin + 10;
        std::optional<QPoint> shiftBeforeEvents;
        m.host.pendingEvents = [&] {
            shiftBeforeEvents = m.host.shift;
            c.carry(m, past + 10);
        };
        c.carry(m, past);
        ASSERT_EQ(m.host.renders.size(), 1u);
        EXPECT_TRUE(m.host.renders[0].midPan);
        EXPECT_EQ(m.host.renders[0].view, PannedBy(kStart, c.direction * past));
        ASSERT_TRUE(shiftBeforeEvents.has_value());
        EXPECT_EQ(*shiftBeforeEvents, QPoint(0, 0));
        EXPECT_EQ(m.host.shift, c.direction * 10);
        EXPECT_EQ(m.host.view, PannedBy(kStart, c.direction * (past + 10)));
        // And so does what comes after.
        c.carry(m, past + 20);
        EXPECT_EQ(m.host.shift, c.direction * 20);
        EXPECT_EQ(m.host.view, PannedBy(kStart, c.direction * (past + 20)));
        EXPECT_EQ(m.host.renders.size(), 1u);
    }
}

TEST(MapToolMachine, WheelZoomsOnlyWhenNothingElseIsUnderWay) {
    const QPoint at(300, 200);
    const struct {
        const char* name;
        std::function<void(Machine&)> before;
        int steps;
        bool zooms;
    } cases[] = {
        {"idle_in", [](Machine&) {}, 1, true},
        {"idle_out_two_notches", [](Machine&) {}, -2, true},
        {"during_a_render", [](Machine& m) { m.host.screenCursor = crHourGlass; }, 1, false},
        {"during_a_drag", [](Machine& m) { m.tools.Image1MouseDown(MouseButton::Left, 500, 300); },
         1, false},
        {"with_a_button_held",
         [](Machine& m) { m.tools.Image1MouseDown(MouseButton::Middle, 500, 300); }, 1, false},
        {"during_a_scroll",
         [](Machine& m) {
             m.Move({995, 300});
             m.tools.Image1MouseDown(MouseButton::Left, 995, 300);
         },
         1, false},
        {"in_at_the_largest_scale", [](Machine& m) { m.host.view.Scale = kLargestScale; }, 1,
         false},
        {"out_at_the_largest_scale", [](Machine& m) { m.host.view.Scale = kLargestScale; }, -1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        c.before(m);
        const View before = m.host.view;
        const size_t renders = m.host.renders.size();
        m.tools.Image1MouseWheel(c.steps, at.x(), at.y());
        const View want =
            c.zooms ? ZoomAboutPoint(before, at, std::pow(kZoomStep, c.steps)) : before;
        EXPECT_EQ(m.host.view, want);
        EXPECT_EQ(m.host.renders.size(), renders + (c.zooms ? 1 : 0));
    }
}

// While a render shows the hourglass, a press or a release is dropped whole.
TEST(MapToolMachine, PressesAndReleasesDuringARenderAreDropped) {
    for (MapTool tool : {MapTool::Pan, MapTool::ZoomIn, MapTool::ZoomOut, MapTool::Info})
        for (bool pressDropped : {true, false}) {
            SCOPED_TRACE(testing::Message() << "tool " << static_cast<int>(tool)
                                            << (pressDropped ? ", press" : ", release"));
            Machine m;
            m.host.tool = tool;
            if (pressDropped) m.host.screenCursor = crHourGlass;
            m.tools.Image1MouseDown(MouseButton::Left, 500, 300);
            const int cursorAfterPress = m.host.screenCursor;
            m.host.screenCursor = crHourGlass;
            m.tools.Image1MouseUp(MouseButton::Left, 520, 310);
            EXPECT_EQ(m.host.view, kStart);
            EXPECT_TRUE(m.host.renders.empty());
            EXPECT_EQ(m.host.shows, 0);
            EXPECT_TRUE(m.host.infoClicks.empty());
            EXPECT_EQ(m.host.screenCursor, crHourGlass);
            EXPECT_EQ(cursorAfterPress, pressDropped           ? crHourGlass
                                        : tool == MapTool::Pan ? crGrabHand
                                                               : crDefault);
            // Once the render is over, a dropped press has left nothing under
            // way, and a dropped release the press's drag, band or click.
            m.host.screenCursor = pressDropped ? crDefault : cursorAfterPress;
            if (pressDropped) {
                m.ExpectIdle();
                continue;
            }
            EXPECT_TRUE(m.tools.KeyDown(MapKey::Right));  // not in the middle of it
            m.Move({480, 290});
            EXPECT_TRUE(m.host.renders.empty());
            // A drag goes on from where the press anchored it; a band is drawn.
            EXPECT_EQ(m.host.shift, tool == MapTool::Pan ? QPoint(20, 10) : QPoint(0, 0));
            EXPECT_EQ(m.host.updates, tool == MapTool::ZoomIn ? 1 : 0);
        }
}

// The keyboard on the focused map: each key's view, and no key acts in the
// middle of a drag or a band, where Escape ends them.
TEST(MapToolMachine, KeysMoveTheView) {
    const QPoint centre(kImage.width() / 2, kImage.height() / 2);
    const struct {
        const char* name;
        View from;
        MapKey key;
        View want;
    } cases[] = {
        {"left_an_eighth", kStart, MapKey::Left, {1, 5000 - 125, 5000}},
        {"right_an_eighth", kStart, MapKey::Right, {1, 5000 + 125, 5000}},
        {"up_an_eighth", kStart, MapKey::Up, {1, 5000, 5000 - 88}},  // 700 / 8 = 87.5
        {"down_an_eighth", kStart, MapKey::Down, {1, 5000, 5000 + 88}},
        {"zoom_in_about_the_centre", kStart, MapKey::ZoomIn, ZoomInAt(kStart, centre, kImage)},
        {"zoom_out_about_the_centre", kStart, MapKey::ZoomOut, ZoomOutAt(kStart, centre, kImage)},
        {"no_further_in_than_the_largest", {3.6, 10, 10}, MapKey::ZoomIn, {3.6, 10, 10}},
        {"whole_map", kStart, MapKey::WholeMap, {0.25, 5000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.view = c.from;
        EXPECT_TRUE(m.tools.KeyDown(c.key));
        EXPECT_EQ(m.host.view, c.want);
        EXPECT_EQ(m.host.renders.size(), c.want == c.from ? 0u : 1u);
    }
    // A zoom in keeps the map point at the centre where it was.
    const View in = ZoomInAt(kStart, centre, kImage);
    EXPECT_NEAR(in.ImageToMapX(centre.x()), kStart.ImageToMapX(centre.x()), 1);
    EXPECT_NEAR(in.ImageToMapY(centre.y()), kStart.ImageToMapY(centre.y()), 1);
    Machine idle;
    EXPECT_FALSE(idle.tools.KeyDown(MapKey::Escape));  // nothing under way: left to others
}

// Enter on the focused map is the info tool's click at the image's middle,
// as a click there would be: the name shown, the view kept; with another
// tool it is left to others.
TEST(MapToolMachine, TheInfoKeyClicksTheMiddleWithTheInfoToolOnly) {
    const std::vector<QPoint> middle = {QPoint(500, 350)};
    for (MapTool tool : {MapTool::Pan, MapTool::ZoomIn, MapTool::ZoomOut, MapTool::Info}) {
        SCOPED_TRACE(static_cast<int>(tool));
        Machine m;
        m.host.tool = tool;
        const bool info = tool == MapTool::Info;
        EXPECT_EQ(m.tools.KeyDown(MapKey::Info), info);
        EXPECT_EQ(m.host.infoClicks, info ? middle : std::vector<QPoint>{});
        EXPECT_EQ(m.host.shows, info ? 1 : 0);
        EXPECT_TRUE(m.host.renders.empty());
        EXPECT_EQ(m.host.view, kStart);
    }
    // Typed during a render, it clicks once the render is done.
    Machine m;
    m.host.tool = MapTool::Info;
    m.host.screenCursor = crHourGlass;
    EXPECT_TRUE(m.tools.KeyDown(MapKey::Info));
    EXPECT_TRUE(m.host.infoClicks.empty());
    m.host.screenCursor = crDefault;
    m.tools.RenderAndShow();
    EXPECT_EQ(m.host.infoClicks, middle);
}

// Keys typed while the map draws act once it is done, in order.
TEST(MapToolMachine, KeysTypedDuringARenderActAfterIt) {
    Machine m;
    m.host.pendingEvents = [&] {
        m.host.screenCursor = crHourGlass;
        m.tools.KeyDown(MapKey::Right);
        m.tools.KeyDown(MapKey::Down);
        m.host.screenCursor = crDefault;
    };
    m.tools.KeyDown(MapKey::Left);
    EXPECT_EQ(m.host.view, PannedBy(kStart, {0, 88}));
    EXPECT_EQ(m.host.renders.size(), 3u);
}

TEST(MapToolMachine, EscapeEndsADragABandOrAScroll) {
    {
        SCOPED_TRACE("pan drag: ends where it is");
        Machine m;
        m.tools.Image1MouseDown(MouseButton::Left, 500, 300);
        m.Move({400, 300});
        EXPECT_TRUE(m.tools.KeyDown(MapKey::Right));  // ignored while dragging
        EXPECT_TRUE(m.host.renders.empty());
        EXPECT_TRUE(m.tools.KeyDown(MapKey::Escape));
        ASSERT_EQ(m.host.renders.size(), 1u);
        EXPECT_EQ(m.host.renders[0].view, PannedBy(kStart, {100, 0}));
        EXPECT_EQ(m.host.shift, QPoint(0, 0));
        EXPECT_EQ(m.host.screenCursor, crDefault);
        m.tools.Image1MouseUp(MouseButton::Left, 300,
                              300);  // the release comes later: nothing more
        EXPECT_EQ(m.host.renders.size(), 1u);
        EXPECT_EQ(m.host.view, PannedBy(kStart, {100, 0}));
    }
    {
        SCOPED_TRACE("zoom band: erased, no zoom");
        Machine m;
        m.host.tool = MapTool::ZoomIn;
        m.host.picture.GetCanvas().SetBrushColor(0x336699);
        m.host.picture.GetCanvas().FillRect(QRect(QPoint(0, 0), kImage));
        const QImage before = m.host.picture.Image().copy();
        m.tools.Image1MouseDown(MouseButton::Left, 100, 100);
        m.Move({300, 250});
        m.host.picture.GetCanvas().End();
        EXPECT_NE(m.host.picture.Image(), before);
        EXPECT_TRUE(m.tools.KeyDown(MapKey::Escape));
        m.host.picture.GetCanvas().End();
        EXPECT_EQ(m.host.picture.Image(), before);
        EXPECT_EQ(m.host.picture.GetCanvas().GetPenMode(), PenMode::Copy);
        m.tools.Image1MouseUp(MouseButton::Left, 300, 250);
        EXPECT_TRUE(m.host.renders.empty());
        EXPECT_EQ(m.host.view, kStart);
    }
    {
        SCOPED_TRACE("edge scroll: stops with one render");
        Machine m;
        m.Move({5, 300});
        m.tools.Image1MouseDown(MouseButton::Left, 5, 300);
        m.tools.EdgeScrollStep();
        EXPECT_TRUE(m.tools.KeyDown(MapKey::Escape));
        EXPECT_FALSE(m.host.edgeTimer);
        EXPECT_EQ(m.host.renders.size(), 1u);
    }
}

// The window's render around the machine: RenderBusily on the screen
// cursor, with a drawing that fails when told to.
class BusyHost : public FakeHost {
  public:
    bool failNextDrawing = false;
    RenderState state;

    int ScreenCursor() const override { return GetScreenCursor(); }
    void SetScreenCursor(int number) override { ::SetScreenCursor(number); }
    void RenderMap(const std::function<void()>& beforeEvents) override {
        RenderBusily(
            state,
            [this] {
                if (std::exchange(failNextDrawing, false)) throw std::runtime_error("no memory");
                renders.push_back({view, shift, false});
            },
            beforeEvents);
    }
};

// A render that throws leaves no hourglass and no render state behind: the
// tools take the next key, press and release as if it had not been.
TEST(MapToolMachine, ToolsAnswerAgainAfterARenderThrows) {
    const struct {
        const char* name;
        std::function<void(TMapTools&)> failing;  // what renders, and fails
    } cases[] = {
        {"key", [](TMapTools& t) { t.KeyDown(MapKey::Left); }},
        {"wheel", [](TMapTools& t) { t.Image1MouseWheel(1, 300, 200); }},
        {"zoom_click",
         [](TMapTools& t) {
             t.Image1MouseDown(MouseButton::Middle, 300, 200);
             t.Image1MouseUp(MouseButton::Middle, 300, 200);
         }},
        {"pan_past_the_buffer",
         [](TMapTools& t) {
             t.Image1MouseDown(MouseButton::Left, 900, 350);
             t.Image1MouseMove(900 - kBufferMargin - 10, 350);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetScreenCursor(crDefault);
        BusyHost host;
        TMapTools tools{host};
        host.failNextDrawing = true;
        EXPECT_THROW(c.failing(tools), std::runtime_error);
        EXPECT_NE(GetScreenCursor(), crHourGlass);
        EXPECT_EQ(host.state, RenderState{});
        EXPECT_TRUE(host.renders.empty());
        // A drag the failed render broke into ends at its release.
        tools.Image1MouseUp(MouseButton::Left, 900 - kBufferMargin - 10, 350);
        EXPECT_EQ(GetScreenCursor(), crDefault);
        const View before = host.view;
        const size_t renders = host.renders.size();
        EXPECT_TRUE(tools.KeyDown(MapKey::Right));
        EXPECT_EQ(host.view, PannedBy(before, {125, 0}));
        EXPECT_EQ(host.renders.size(), renders + 1);
        tools.Image1MouseDown(MouseButton::Left, 500, 300);
        EXPECT_EQ(GetScreenCursor(), crGrabHand);  // a pan drag takes the press
        tools.Image1MouseMove(450, 300);
        tools.Image1MouseUp(MouseButton::Left, 450, 300);
        EXPECT_EQ(host.view, PannedBy(before, {175, 0}));
        EXPECT_EQ(host.renders.size(), renders + 2);
        EXPECT_EQ(GetScreenCursor(), crDefault);
    }
}

}  // namespace
