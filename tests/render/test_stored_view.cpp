/*
 * Checks how a view's scale and offsets are kept as text between runs and turned back into a view.
 * The first tests take the text conversions alone. The fixture's tests then go through a settings
 * store: missing or unreadable values fall back to the fitted scale and zero offsets, and a scale
 * that is too large is lowered about the image's middle. The last test covers which settings group
 * a map folder uses. Real user settings are touched, so the fixture empties them before its tests.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "platform/SettingsStore.h"
#include "render/StoredView.h"

using namespace tarvelin;

namespace {

TEST(ScaleText, GeneralFormat) {
    // Values are written with at most 15 significant digits: 1 / 1.4 stops at 0.714285714285714
    // and 0.1 + 0.2 becomes 0.3. The exponent form starts below 0.00001 and above 15 whole digits,
    // so 0.0000099 becomes 9.9E-6.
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
        // Rounding to 15 digits can shift a value by up to 5 parts in 10^15, so the value read
        // back is held to a relative 1e-14 and not to equality.
        EXPECT_NEAR(*back, c.value, std::abs(c.value) * 1e-14) << c.dot;
    }
}

TEST(ScaleText, ParseNeedsTheSameSeparator) {
    EXPECT_EQ(ParseScale("0,875", ','), 0.875);
    EXPECT_EQ(ParseScale("0.875", '.'), 0.875);
    EXPECT_FALSE(ParseScale("0,875", '.'));
    EXPECT_FALSE(ParseScale("0.875", ','));
    // The whole text must be a finite number: a blank at either end is refused, and so is 1e999,
    // which overflows a double.
    for (const char* bad : {"", "abc", "nan", "inf", "1e999", " 1", "1 ", "1..2"})
        EXPECT_FALSE(ParseScale(bad, '.')) << bad;
    EXPECT_EQ(ParseOffset("-120"), -120);
    EXPECT_EQ(ParseOffset("+7"), 7);
    // 2147483648 is one more than a 32-bit int holds, so it is refused and not wrapped.
    for (const char* bad : {"", "12a", "2147483648", "1.5", " 3"})
        EXPECT_FALSE(ParseOffset(bad)) << bad;
}

class StoredView : public testing::Test {
  protected:
    void SetUp() override {
        // Settings outlive a test. Without this, values stored by one test would be found by the
        // next, and the first run could not be tested.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
    }
    View Load(QChar sep = '.') const { return LoadView(store, map, QSize(1000, 700), sep); }

    const MapBounds map{0, 0, 4000, 3000};
    SettingsStore store{"Town/Map"};
};

TEST_F(StoredView, FirstRunFitsTheWholeMapAtTheOrigin) {
    const View v = Load();
    EXPECT_EQ(v.GlobalOffX, 0);
    EXPECT_EQ(v.GlobalOffY, 0);
    // The larger of 1000 / 4000 = 0.25 and 700 / 3000 = 0.233.
    EXPECT_DOUBLE_EQ(v.Scale, 0.25);
}

TEST_F(StoredView, RoundTripsUnderEitherSeparator) {
    for (QChar sep : {QChar('.'), QChar(',')}) {
        ASSERT_TRUE(SaveView(store, {0.875, -120, 3500}, sep));
        EXPECT_EQ(store.ReadString("Scale"), sep == '.' ? "0.875" : "0,875");
        EXPECT_EQ(store.ReadString("GlobalOffX"), "-120");
        // The offset 3500 lies beyond the map's 3000 x 0.875 = 2625 image pixels and still comes
        // back, so loading leaves offsets unclamped.
        EXPECT_EQ(Load(sep), (View{0.875, -120, 3500}));
    }
}

TEST_F(StoredView, UnconvertibleOrEmptyValuesCountAsAbsent) {
    store.WriteString("GlobalOffX", "");
    store.WriteString("GlobalOffY", "twelve");
    store.WriteString("Scale", "0,875");  // written under a comma setting, read under a dot one
    EXPECT_EQ(Load(), (View{0.25, 0, 0}));
    store.WriteString("Scale", "");
    EXPECT_DOUBLE_EQ(Load().Scale, 0.25);
}

// A stored scale no zoom tool reaches would make every render draw giant
// figures: it comes down to the largest scale.
TEST_F(StoredView, ScaleAboveTheLargestComesDownToIt) {
    // 1E+308 is still a finite double, so it is lowered like the others and not taken as absent,
    // which would give 0.25.
    for (const char* text : {"1000", "1E+308", "3.7"}) {
        store.WriteString("Scale", text);
        EXPECT_DOUBLE_EQ(Load().Scale, kLargestScale) << text;
    }
    store.WriteString("Scale", "3.6");
    EXPECT_DOUBLE_EQ(Load().Scale, 3.6);
}

// It comes down about the image's middle: the map point shown there stays.
TEST_F(StoredView, AScaleBroughtDownKeepsTheMiddleOfTheImage) {
    const struct {
        const char* name;
        const char *scale, *offX, *offY;
        QSize image;
        View want;
    } cases[] = {
        // (20000 + 500) * 0.36 - 500 = 6880, (15000 + 350) * 0.36 - 350 = 5176
        {"ten_times_the_unit", "10", "20000", "15000", {1000, 700}, {3.6, 6880, 5176}},
        // (-120 + 400.5) * 0.9 - 400.5 = -148.05, (0 + 300) * 0.9 - 300 = -30
        {"odd_width_negative_offset", "4", "-120", "0", {801, 600}, {3.6, -148, -30}},
        {"at_the_largest_nothing_moves", "3.6", "20000", "15000", {1000, 700}, {3.6, 20000, 15000}},
        {"below_it_nothing_moves", "1", "20000", "15000", {1000, 700}, {1, 20000, 15000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.WriteString("Scale", c.scale);
        store.WriteString("GlobalOffX", c.offX);
        store.WriteString("GlobalOffY", c.offY);
        const View v = LoadView(store, map, c.image, '.');
        EXPECT_EQ(v, c.want);
        const double stored = std::stod(c.scale);
        const QPointF middle(c.image.width() / 2.0, c.image.height() / 2.0);
        const double mapX = (std::stod(c.offX) + middle.x()) / stored;
        const double mapY = (std::stod(c.offY) + middle.y()) / stored;
        // Offsets are whole pixels, so rounding may move the middle by half a pixel, which is 0.5
        // / 3.6 = 0.14 map units at the largest scale.
        EXPECT_NEAR((v.GlobalOffX + middle.x()) / v.Scale, mapX, 0.5 / v.Scale);
        EXPECT_NEAR((v.GlobalOffY + middle.y()) / v.Scale, mapY, 0.5 / v.Scale);
    }
}

}  // namespace

namespace {

// Each map folder keeps its own view; the one beside the program keeps the
// group earlier runs wrote.
TEST(StoredViewGroup, OneGroupPerFolderHoweverItIsNamed) {
    QTemporaryDir root;
    const std::filesystem::path base = root.path().toStdString();
    for (const char* name : {"Tarvelin", "city", "other"})
        std::filesystem::create_directories(base / name);
    const std::filesystem::path beside = base / "Tarvelin";
    EXPECT_EQ(StoredViewGroup(beside, beside), "Town/Map");
    EXPECT_EQ(StoredViewGroup(base / "Tarvelin/", beside), "Town/Map");
    const QString city = StoredViewGroup(base / "city", beside);
    EXPECT_TRUE(city.startsWith("Town/Map/")) << city.toStdString();
    // The first 9 characters are "Town/Map/". QSettings takes a further slash as a nested group,
    // so the folder's own part must hold none.
    EXPECT_FALSE(city.mid(9).contains('/')) << city.toStdString();
    const struct {
        const char* name;
        std::filesystem::path spelling;
    } sameFolder[] = {
        {"trailing_slash", base / "city/"},
        {"dot_dot", base / "other/../city"},
        {"dot", base / "./city"},
    };
    for (const auto& c : sameFolder) EXPECT_EQ(StoredViewGroup(c.spelling, beside), city) << c.name;
    EXPECT_NE(StoredViewGroup(base / "other", beside), city);
    // A link names the folder it leads to.
    std::filesystem::create_directory_symlink(base / "city", base / "link");
    EXPECT_EQ(StoredViewGroup(base / "link", beside), city);
}

}  // namespace
