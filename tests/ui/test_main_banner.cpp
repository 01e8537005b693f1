// The banner of the map shown: the town's adverts with the map beside the
// program, a picture of a folder's own, or none, its room then going to the
// lists and the address field.

#include <gtest/gtest.h>

#include <QImage>
#include <utility>

#include "resources/Resources.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"

using namespace tarvelin;

namespace {

class MainBanner : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Polygon(1, 0, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
        QImage own(300, 53, QImage::Format_RGB32);
        for (int x = 0; x < own.width(); ++x)
            for (int y = 0; y < own.height(); ++y) own.setPixel(x, y, qRgb(x % 256, 40, y));
        ASSERT_TRUE(own.save(QString::fromStdString((dir.path() / "own.png").string()), "PNG"));
    }
    // The map of the test's folder: the one beside the program, or another.
    OpenedMap Opened(bool bundled, const QString& banner) const {
        OpenedMap opened(map.Shared());
        opened.Folder = dir.path();
        opened.Bundled = bundled;
        opened.Description.Banner = banner;
        return opened;
    }
    void Resize(TForm1& form, int width) {
        form.setWindowState(Qt::WindowNoState);
        form.resize(width, 500);
        form.FormResize();
    }

    fixture::MapBuilder map;
    fixture::TempDir dir;
};

TEST_F(MainBanner, TheMapBesideTheProgramKeepsTheTownsAdvertsWhateverItsFolderNames) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.OpenMap(Opened(true, "own.png"));
    Resize(form, 1200);
    EXPECT_TRUE(form.HasBanner());
    EXPECT_TRUE(form.Banner->isVisible());
    const QImage adverts = LoadBitmapResource("BANNER");
    ASSERT_EQ(form.BannerBitmap.size(), adverts.size() + QSize(2, 0));
    for (int x : {0, 500, 1209}) EXPECT_EQ(form.BannerBitmap.pixel(x, 30), adverts.pixel(x, 30));
    // The lists and the address field where the window's layout puts them.
    EXPECT_EQ(form.StreetName->geometry(), QRect(468, 5, 159, 22));
    EXPECT_EQ(form.HouseN->geometry(), QRect(532, 30, 95, 22));
    EXPECT_EQ(form.Search->geometry(), QRect(634, 17, 200, 22));
}

TEST_F(MainBanner, AnotherFolderWithoutAPictureGivesItsRoomToTheListsAndTheField) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.OpenMap(Opened(false, ""));
    Resize(form, 1000);
    EXPECT_FALSE(form.HasBanner());
    EXPECT_FALSE(form.Banner->isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
    // 1000 - 4 - 834 = 162 pixels: a third to the lists, the rest to the field.
    EXPECT_EQ(form.StreetName->geometry(), QRect(468, 5, 159 + 54, 22));
    EXPECT_EQ(form.HouseN->geometry(), QRect(532, 30, 95 + 54, 22));
    EXPECT_EQ(form.Search->geometry(), QRect(634 + 54, 17, 200 + 108, 22));
    EXPECT_EQ(form.Search->geometry().right() + 1, form.width() - 4);
    // On a wide screen the lists stop growing; the field takes the rest.
    Resize(form, 1920);
    EXPECT_EQ(form.StreetName->width(), 159 + 200);
    EXPECT_EQ(form.Search->geometry().right() + 1, form.width() - 4);
    // The town's map again: its banner, and everything back in its place.
    form.OpenMap(Opened(true, ""));
    Resize(form, 1200);
    EXPECT_TRUE(form.Banner->isVisible());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Search->geometry(), QRect(634, 17, 200, 22));
    EXPECT_EQ(form.Banner->x(), form.Search->geometry().right() + 5);
}

TEST_F(MainBanner, AnotherFolderScrollsItsOwnPictureRoundABoxWiderThanIt) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.OpenMap(Opened(false, "own.png"));
    Resize(form, 1500);  // a box of 1500 - 838 - 4 = 658 pixels, over twice the strip
    ASSERT_TRUE(form.HasBanner());
    ASSERT_TRUE(form.Banner->isVisible());
    ASSERT_EQ(form.BannerBitmap.size(), QSize(302, 53));
    EXPECT_EQ(form.BannerBitmap.pixel(299, 20), qRgb(43, 40, 20));
    EXPECT_EQ(form.BannerBitmap.pixel(300, 20), form.palette().color(QPalette::Button).rgb());
    form.Timer1->stop();
    form.Tag = 0;  // the test ticks, not the clock
    const QImage& box = form.Banner->Canvas();
    ASSERT_EQ(box.width(), 658);
    // From the first tick on, and across the wrap, box column c shows strip
    // column (P + c) modulo 302.
    int ticks = 0;
    for (int until : {1, 150, 301, 302, 303}) {
        for (; ticks < until; ++ticks) form.Timer1Timer();
        SCOPED_TRACE(testing::Message() << ticks << " ticks");
        const int position = (ticks - 1) % 302 + 1;
        ASSERT_EQ(form.Tag, position);
        for (int c = 0; c < box.width(); ++c)
            ASSERT_EQ(box.pixel(c, 20), form.BannerBitmap.pixel((position + c) % 302, 20)) << c;
    }
    // A window without room for a whole card hides it, as it hides the town's.
    Resize(form, 1000);
    EXPECT_FALSE(form.Banner->isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
}

// A picture narrower than a card of the adverts is one card: it shows where
// it fits whole.
TEST_F(MainBanner, ANarrowPictureShowsWhereItFitsWhole) {
    QImage narrow(100, 53, QImage::Format_RGB32);
    narrow.fill(Qt::darkCyan);
    ASSERT_TRUE(narrow.save(QString::fromStdString((dir.path() / "narrow.png").string()), "PNG"));
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.OpenMap(Opened(false, "narrow.png"));
    for (const auto& [width, shown] : {std::pair{941, false}, {942, true}}) {
        Resize(form, width);  // a box of width - 838 - 4 pixels
        EXPECT_EQ(form.Banner->isVisible(), shown) << width;
    }
}

TEST_F(MainBanner, APictureThatCannotBeShownLeavesNoBanner) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.OpenMap(Opened(false, "../own.png"));
    Resize(form, 1000);
    EXPECT_FALSE(form.HasBanner());
    EXPECT_FALSE(form.Banner->isVisible());
}

}  // namespace
