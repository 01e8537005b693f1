#include <gtest/gtest.h>

#include <QTest>

#include "platform/SettingsStore.h"
#include "render/StoredView.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/ViewAutosave.h"

namespace {

using namespace std::chrono_literals;

// Long enough that the checks made at once come before it, short for the waits.
constexpr auto kShortDelay = 30ms;

TEST(ViewAutosave, StoresOnceAfterARunOfChanges) {
    View view{1, 0, 0};
    std::vector<View> stored;
    ViewAutosave autosave([&] { return view; }, [&] { stored.push_back(view); }, kShortDelay);
    autosave.Notice();
    EXPECT_FALSE(autosave.Pending());  // nothing changed
    const struct {
        const char* name;
        View view;
    } changes[] = {{"zoom", {1.4, 0, 0}}, {"pan_x", {1.4, 120, 0}}, {"pan_y", {1.4, 120, -40}}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        view = c.view;
        autosave.Notice();
        EXPECT_TRUE(autosave.Pending());
        EXPECT_TRUE(stored.empty());  // not before the view has stood still
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stored.empty(); }, 5000));
    EXPECT_EQ(stored, std::vector<View>{changes[2].view});
    EXPECT_FALSE(autosave.Pending());
    autosave.Notice();  // shown again, unchanged
    EXPECT_FALSE(autosave.Pending());
}

TEST(ViewAutosave, WaitsASecondByDefault) {
    const ViewAutosave autosave([] { return View{}; }, [] {});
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
    form.Autosave().SetDelay(kShortDelay);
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

}  // namespace
