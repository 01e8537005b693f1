#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "platform/SettingsStore.h"
#include "render/StoredView.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/ViewAutosave.h"

using namespace tarvelin;

namespace {

using namespace std::chrono_literals;

// Long enough that the checks made at once come before it, short for the waits.
constexpr auto kShortDelay = 30ms;
// The window's wait begins as the view changes, before the render that shows
// it, which lets events run: long enough to outlast that render.
constexpr auto kWindowDelay = 500ms;

TEST(ViewAutosave, StoresOnceAfterARunOfChanges) {
    View view{1, 0, 0};
    std::vector<View> stored;
    ViewAutosave autosave([&] { stored.push_back(view); }, kShortDelay);
    EXPECT_FALSE(autosave.Pending());  // nothing changed yet
    const struct {
        const char* name;
        View view;
    } changes[] = {{"zoom", {1.4, 0, 0}}, {"pan_x", {1.4, 120, 0}}, {"pan_y", {1.4, 120, -40}}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        view = c.view;
        autosave.ViewChanged();
        EXPECT_TRUE(autosave.Pending());
        EXPECT_TRUE(stored.empty());  // not before the view has stood still
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stored.empty(); }, 5000));
    EXPECT_EQ(stored, std::vector<View>{changes[2].view});
    EXPECT_FALSE(autosave.Pending());
}

TEST(ViewAutosave, WaitsASecondByDefault) {
    const ViewAutosave autosave([] {});
    EXPECT_EQ(autosave.Delay(), 1000ms);
}

class MainWindowAutosave : public testing::Test {
  protected:
    fixture::MapBuilder map;
    void SetUp() override {
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Polygon(1, 0, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    }
};

// What a kill would leave: the store as it is while the program still runs.
std::optional<QString> Stored(const char* key) { return SettingsStore("Town/Map").ReadString(key); }

TEST_F(MainWindowAutosave, StoresTheViewAMomentAfterAZoomWhileRunning) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.Autosave().SetDelay(kWindowDelay);
    shell.SetImageSize(600, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Autosave().Pending(); }, 5000));
    const double before = shell.CurrentView().Scale;
    form.ToolButton[2]->click();
    QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_GT(shell.CurrentView().Scale, before);
    const QString zoomed = FormatScale(shell.CurrentView().Scale, RegionalDecimalSeparator());
    EXPECT_NE(Stored("Scale"), zoomed);  // not at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored("Scale") == zoomed; }, 5000));
    EXPECT_EQ(Stored("GlobalOffX"), QString::number(shell.CurrentView().GlobalOffX));
    EXPECT_EQ(Stored("GlobalOffY"), QString::number(shell.CurrentView().GlobalOffY));
}

// The window hangs the store on the display's report of a changed view: what
// shows the map again without moving it leaves nothing to store.
TEST_F(MainWindowAutosave, OnlyAChangedViewWaitsToBeStored) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.Autosave().SetDelay(kShortDelay);
    shell.SetImageSize(600, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Autosave().Pending(); }, 5000));
    // From here on nothing waited for is stored before the test ends: the
    // cases that change nothing come first.
    form.Autosave().SetDelay(std::chrono::hours(1));
    const struct {
        const char* name;
        std::function<void()> step;
        bool changesTheView;
    } cases[] = {
        {"clear_selection_shows_again", [&] { form.ToolButton[7]->click(); }, false},
        {"info_click_shows_again",
         [&] {
             form.ToolButton[4]->click();
             QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(300, 200));
         },
         false},
        {"a_resize_to_the_same_size", [&] { form.FormResize(); }, false},
        {"an_arrow_key", [&] { QTest::keyClick(form.Image1, Qt::Key_Right); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const View before = shell.CurrentView();
        c.step();
        EXPECT_EQ(shell.CurrentView() != before, c.changesTheView);
        EXPECT_EQ(form.Autosave().Pending(), c.changesTheView);
    }
}

}  // namespace
