#include <gtest/gtest.h>

#include <QSettings>

#include "platform/SettingsStore.h"
#include "render/View.h"

namespace {

void SetView(double scale, int32_t x, int32_t y) {
    Scale = scale;
    GlobalOffX = x;
    GlobalOffY = y;
}

void SetBounds(int minX, int minY, int maxX, int maxY) {
    MapMinX = minX;
    MapMinY = minY;
    MapMaxX = maxX;
    MapMaxY = maxY;
}

TEST(Transform, BufferIsTheImageMovedByTheMargin) {
    SetView(1.5, 100, -50);
    const struct {
        float x, y;
    } points[] = {{0, 0}, {1, 1}, {66.5f, 33.3f}, {-10, 2000}, {0.333333f, 0.333333f}};
    for (auto p : points) {
        EXPECT_EQ(MapToBufferX(p.x), MapToImageX(p.x) + 1000) << p.x;
        EXPECT_EQ(MapToBufferY(p.y), MapToImageY(p.y) + 1000) << p.y;
    }
    // Rounded once, halves to even: 1 x 1.5 - 100 = -98.5 -> -98.
    EXPECT_EQ(MapToImageX(1), -98);
    EXPECT_EQ(MapToBufferX(1), 902);  // 902.5 -> 902
    SetView(1, 0, 0);
    EXPECT_EQ(MapToImageX(2.5f), 2);
    EXPECT_EQ(MapToImageX(3.5f), 4);
    EXPECT_EQ(BufferToImageX(1200, 200), 0);
    EXPECT_EQ(BufferToImageY(1000, -30), 30);
    SetView(2, 100, 40);
    EXPECT_DOUBLE_EQ(ImageToMapX(0), 50);
    EXPECT_DOUBLE_EQ(ImageToMapY(10), 25);
}

TEST(FitWholeMap, TakesTheLargerRatio) {
    SetBounds(0, 0, 2000, 500);  // wider than the 1000 x 700 image
    SetView(0, 7, 9);
    FitWholeMap(1000, 700);
    EXPECT_DOUBLE_EQ(Scale, 700.0 / 500);
    EXPECT_EQ(GlobalOffX, 7);  // offsets untouched
    FitWholeMap(1000, 700);
    EXPECT_DOUBLE_EQ(Scale, 700.0 / 500);
    SetBounds(-500, -100, 500, 100);
    FitWholeMap(1000, 700);
    EXPECT_DOUBLE_EQ(Scale, 3.5);
}

TEST(FitWholeMap, ZeroExtentsGiveScaleOne) {
    SetBounds(0, 0, 0, 0);
    FitWholeMap(1000, 700);
    EXPECT_EQ(Scale, 1);
    SetBounds(0, 0, 0, 350);  // only y has an extent
    FitWholeMap(1000, 700);
    EXPECT_EQ(Scale, 2);
    SetView(1, 50, 50);
    SetBounds(0, 0, 0, 0);
    ClampView(1000, 700);
    EXPECT_EQ(Scale, 1);
    EXPECT_EQ(GlobalOffX, 0);
}

TEST(ClampView, Cases) {
    const struct {
        const char* name;
        double scale;
        int32_t x, y;
        double wantScale;
        int32_t wantX, wantY;
    } cases[] = {
        // Map 4000 x 3000, image 1000 x 700.
        {"inside_untouched", 1, 500, 400, 1, 500, 400},
        {"right_edge_exactly_on_the_map_stays", 1, 3000, 2300, 1, 3000, 2300},
        {"beyond_right_and_bottom", 1, 3001, 2301, 1, 3000, 2300},
        {"before_left_and_top", 1, -1, -5, 1, 0, 0},
        {"zoomed_out_below_whole_map_refits", 0.1, 0, 0, 0.25, 0, 0},
        {"refit_then_right_clamp", 0.1, 900, 10, 0.25, 0, 10},
        {"half_scale_rounds", 0.5, 1900, 0, 0.5, 1000, 0},
        {"unloaded_view_refits", 0, 0, 0, 0.25, 0, 0},
    };
    for (const auto& c : cases) {
        SetBounds(0, 0, 4000, 3000);
        SetView(c.scale, c.x, c.y);
        ClampView(1000, 700);
        EXPECT_DOUBLE_EQ(Scale, c.wantScale) << c.name;
        EXPECT_EQ(GlobalOffX, c.wantX) << c.name;
        EXPECT_EQ(GlobalOffY, c.wantY) << c.name;
        // Once clamped, clamping again changes nothing.
        ClampView(1000, 700);
        EXPECT_EQ(GlobalOffX, c.wantX) << c.name;
    }
}

TEST(ClampView, RightClampStopsAtTheLeftEdgeOfANarrowMap) {
    SetBounds(-100, 0, 900, 3000);
    SetView(1.2, 5000, 0);
    ClampView(1000, 700);
    EXPECT_DOUBLE_EQ(Scale, 1.2);
    EXPECT_EQ(GlobalOffX, 80);  // rounded(900 x 1.2 - 1000) = 80 >= -120: the right clamp holds
    SetView(1.0, 5000, 0);      // 1000 wide: the map fills the image exactly
    ClampView(1000, 700);
    EXPECT_EQ(GlobalOffX, -100);
}

TEST(ScaleText, GeneralFormat) {
    const struct {
        double value;
        const char* dot;
    } cases[] = {
        {0.875, "0.875"},
        {1, "1"},
        {1.4, "1.4"},
        {1 / 1.4, "0.714285714285714"},
        {3.6, "3.6"},
        {2.52, "2.52"},
        {100, "100"},
        {0.00001, "0.00001"},
        {0.0000099, "9.9E-6"},
        {1e-7, "1E-7"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1.23456789012346E+15"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatScale(c.value, '.').toStdString(), c.dot) << c.value;
        QString comma = QString(c.dot).replace('.', ',');
        EXPECT_EQ(FormatScale(c.value, ','), comma) << c.value;
        const auto back = ParseScale(comma, ',');
        ASSERT_TRUE(back) << c.dot;
        EXPECT_NEAR(*back, c.value, std::abs(c.value) * 1e-14) << c.dot;
    }
}

TEST(ScaleText, ParseNeedsTheSameSeparator) {
    EXPECT_EQ(ParseScale("0,875", ','), 0.875);
    EXPECT_EQ(ParseScale("0.875", '.'), 0.875);
    EXPECT_FALSE(ParseScale("0,875", '.'));
    EXPECT_FALSE(ParseScale("0.875", ','));
    for (const char* bad : {"", "abc", "nan", "inf", "1e999", " 1", "1 ", "1..2"})
        EXPECT_FALSE(ParseScale(bad, '.')) << bad;
    EXPECT_EQ(ParseOffset("-120"), -120);
    EXPECT_EQ(ParseOffset("+7"), 7);
    for (const char* bad : {"", "12a", "2147483648", "1.5", " 3"})
        EXPECT_FALSE(ParseOffset(bad)) << bad;
}

class StoredView : public testing::Test {
  protected:
    void SetUp() override {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
        SetBounds(0, 0, 4000, 3000);
        SetView(0, 0, 0);
    }
    SettingsStore store{"Town/Map"};
};

TEST_F(StoredView, FirstRunFitsTheWholeMapAtTheOrigin) {
    GlobalOffX = 99;
    LoadView(store, 1000, 700, '.');
    EXPECT_EQ(GlobalOffX, 0);
    EXPECT_EQ(GlobalOffY, 0);
    EXPECT_DOUBLE_EQ(Scale, 0.25);
}

TEST_F(StoredView, RoundTripsUnderEitherSeparator) {
    for (QChar sep : {QChar('.'), QChar(',')}) {
        SetView(0.875, -120, 3500);
        ASSERT_TRUE(SaveView(store, sep));
        EXPECT_EQ(store.ReadString("Scale"), sep == '.' ? "0.875" : "0,875");
        EXPECT_EQ(store.ReadString("GlobalOffX"), "-120");
        SetView(0, 0, 0);
        LoadView(store, 1000, 700, sep);
        EXPECT_EQ(Scale, 0.875);
        EXPECT_EQ(GlobalOffX, -120);
        EXPECT_EQ(GlobalOffY, 3500);
    }
}

TEST_F(StoredView, UnconvertibleOrEmptyValuesCountAsAbsent) {
    store.WriteString("GlobalOffX", "");
    store.WriteString("GlobalOffY", "twelve");
    store.WriteString("Scale", "0,875");  // written under a comma setting, read under a dot one
    SetView(2, 5, 5);
    LoadView(store, 1000, 700, '.');
    EXPECT_EQ(GlobalOffX, 0);
    EXPECT_EQ(GlobalOffY, 0);
    EXPECT_DOUBLE_EQ(Scale, 0.25);
    store.WriteString("Scale", "");
    Scale = 3;
    LoadView(store, 1000, 700, '.');
    EXPECT_DOUBLE_EQ(Scale, 0.25);
}

// A stored scale no zoom tool reaches would make every render draw giant
// figures: it comes down to the largest scale.
TEST_F(StoredView, ScaleAboveTheLargestComesDownToIt) {
    for (const char* text : {"1000", "1E+308", "3.7"}) {
        store.WriteString("Scale", text);
        LoadView(store, 1000, 700, '.');
        EXPECT_DOUBLE_EQ(Scale, kLargestScale) << text;
    }
    store.WriteString("Scale", "3.6");
    LoadView(store, 1000, 700, '.');
    EXPECT_DOUBLE_EQ(Scale, 3.6);
}

}  // namespace
