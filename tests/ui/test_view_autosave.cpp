#include <gtest/gtest.h>

#include <QTest>

#include "model/TownVars.h"
#include "platform/SettingsStore.h"
#include "render/View.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/ViewAutosave.h"
#include "ui/Zoom.h"

namespace {

using namespace std::chrono_literals;

// Long enough that the checks made at once come before it, short for the waits.
constexpr auto kShortDelay = 30ms;

TEST(ViewAutosave, StoresOnceAfterARunOfChanges) {
    Scale = 1;
    GlobalOffX = GlobalOffY = 0;
    int stores = 0;
    ViewAutosave autosave([&] { ++stores; }, kShortDelay);
    autosave.Notice();
    EXPECT_FALSE(autosave.Pending());  // nothing changed
    const struct {
        const char* name;
        double scale;
        int32_t x, y;
    } changes[] = {{"zoom", 1.4, 0, 0}, {"pan_x", 1.4, 120, 0}, {"pan_y", 1.4, 120, -40}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        Scale = c.scale;
        GlobalOffX = c.x;
        GlobalOffY = c.y;
        autosave.Notice();
        EXPECT_TRUE(autosave.Pending());
        EXPECT_EQ(stores, 0);  // not before the view has stood still
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return stores > 0; }, 5000));
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(autosave.Pending());
    autosave.Notice();  // shown again, unchanged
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
std::optional<QString> StoredScale() { return SettingsStore("Town/Map").ReadString("Scale"); }

TEST_F(MainWindowAutosave, StoresTheViewAMomentAfterAZoomWhileRunning) {
    fixture::Shell shell;
    TForm1& form = shell.form;
    form.Autosave.SetDelay(kShortDelay);
    shell.SetImageSize(600, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Autosave.Pending(); }, 5000));
    ZoomInAtPoint(300, 200, form.ImageWidth(), form.ImageHeight());
    form.RenderMap();
    form.ShowView();
    const QString zoomed = FormatScale(Scale, RegionalDecimalSeparator());
    EXPECT_NE(StoredScale(), zoomed);  // not at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return StoredScale() == zoomed; }, 5000));
    EXPECT_EQ(SettingsStore("Town/Map").ReadString("GlobalOffX"), QString::number(GlobalOffX));
    EXPECT_EQ(SettingsStore("Town/Map").ReadString("GlobalOffY"), QString::number(GlobalOffY));
}

}  // namespace
