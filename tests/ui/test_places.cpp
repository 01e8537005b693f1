// Places in the window: the info click finds a place by its symbol before
// the colour pick, the address field finds them by name and kind, and the
// kind is said in the interface's language.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QTest>

#include "platform/Colors.h"
#include "platform/Cp1251.h"
#include "render/PlaceSymbols.h"
#include "tests/support/MapFixture.h"
#include "tests/support/SearchFieldKeys.h"
#include "tests/support/Shell.h"
#include "ui/HintObj.h"
#include "ui/InterfaceLanguage.h"
#include "ui/PlaceTexts.h"

using namespace tarvelin;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// A town of two buildings and a road, a pharmacy in the first building and
// a café on the road, seen at scale 1 from its top left corner.
class PlacesInTheWindow : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0xFFFFFF);
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Style(2, 0x8090A0, 0x405060);
        map.Polygon(1, 0, {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, W("Садовая 1"));
        map.Polygon(2, 0, {{300, 100}, {400, 100}, {400, 200}, {300, 200}}, W("Садовая 3"));
        map.Polyline(0, 0, {{0, 300}, {900, 300}}, 20, W("Улица Садовая"));
        map.Polygon(2, 0, {{1450, 950}, {1550, 950}, {1550, 1050}, {1450, 1050}}, W("Мира 5"));
        pharmacy = map.Place("pharmacy", 150, 150, W("Ригла"));
        farPharmacy = map.Place("pharmacy", 1500, 1000, W("Здоровье"));
        cafe = map.Place("cafe", 600, 300, W("Кафе «Фрау Марта»"));
        map.Map().Places().Layer.MinScale = 0.5;
        shell = std::make_unique<fixture::Shell>(map.Shared(), View{1, 0, 0});
        shell->SetImageSize(1000, 700);
    }
    TForm1& form() { return shell->form; }
    void Click(QPoint p) { QTest::mouseClick(form().Image1, Qt::LeftButton, {}, p); }
    void Type(const char* text) { fixture::TypeInto(form().Search, text); }
    QStringList DropDown() { return fixture::DropDownRows(form().Search); }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
    int pharmacy = -1, farPharmacy = -1, cafe = -1;
};

TEST_F(PlacesInTheWindow, TheInfoClickFindsAPlaceBeforeTheBuildingUnderIt) {
    form().ToolButton[4]->click();
    Click({150 + kPlaceSymbolRadius - 2, 150});
    ASSERT_TRUE(form().InfoHint->isVisible());
    EXPECT_EQ(form().InfoHint->BalloonText, QString::fromUtf8("Ригла\nАптека"));
    EXPECT_EQ(form().Display().SelectedPlace(), pharmacy);
    EXPECT_TRUE(form().Display().Selection().empty());
    EXPECT_EQ(form().Display().ImagePicture().GetCanvas().Pixel(150 + kPlaceSymbolRadius + 2, 150),
              kRed)
        << "the symbol highlighted";
    // Beside the symbol, the building is found by its colour as before, and the place let go.
    form().InfoHint->ReleaseBalloon();
    Click({120, 120});
    ASSERT_EQ(form().Display().Selection().size(), 1u);
    EXPECT_EQ(form().Display().Selection()[0], map.Layer(2).Figures[0].get());
    EXPECT_EQ(form().Display().SelectedPlace(), -1);
    EXPECT_EQ(form().InfoHint->BalloonText, QString::fromUtf8("Садовая 1"));
}

TEST_F(PlacesInTheWindow, AKindTypedShowsItsPlacesNearestFirstAndEnterShowsOne) {
    Type("аптека");
    EXPECT_EQ(DropDown(), (QStringList{QString::fromUtf8("Ригла (Аптека)"),
                                       QString::fromUtf8("Здоровье (Аптека)")}));
    QWidget* popup = form().Search->DropDown()->popup();
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // At the view find building sets, centred on the place.
    const View& view = form().Display().CurrentView();
    EXPECT_DOUBLE_EQ(view.Scale, 0.7);
    EXPECT_NEAR(view.ImageToMapX(500), 1500, 2);
    EXPECT_NEAR(view.ImageToMapY(350), 1000, 2);
    // The building that holds it selected, the place highlighted.
    ASSERT_EQ(form().Display().Selection().size(), 1u);
    EXPECT_EQ(form().Display().Selection()[0], map.Layer(2).Figures[2].get());
    EXPECT_EQ(form().Display().SelectedPlace(), farPharmacy);
    EXPECT_EQ(form().Search->text(), QString::fromUtf8("Здоровье (Аптека)"));
    EXPECT_EQ(form().Display().ImagePicture().GetCanvas().Pixel(500 + kPlaceSymbolRadius + 2, 350),
              kRed);
    // Clearing the selection lets the place go too.
    form().ToolButton[7]->click();
    EXPECT_EQ(form().Display().SelectedPlace(), -1);
    EXPECT_NE(form().Display().ImagePicture().GetCanvas().Pixel(500 + kPlaceSymbolRadius + 2, 350),
              kRed);
}

TEST_F(PlacesInTheWindow, ANameTypedFindsItsPlaceOnTheRoadWithNoBuildingSelected) {
    Type("фрау марта");
    ASSERT_FALSE(DropDown().isEmpty());
    EXPECT_EQ(DropDown().first(), QString::fromUtf8("Кафе «Фрау Марта» (Кафе)"));
    QTest::keyClick(form().Search->DropDown()->popup(), Qt::Key_Return);
    EXPECT_TRUE(form().Display().Selection().empty());
    EXPECT_EQ(form().Display().SelectedPlace(), cafe);
    // The addresses are found as before.
    Type("");
    form().Search->clear();
    Type("садовая 3");
    ASSERT_FALSE(DropDown().isEmpty());
    EXPECT_EQ(DropDown().first(), QString::fromUtf8("Садовая Улица, 3"));
}

TEST(PlaceTexts, TheKindInTheInterfacesLanguage) {
    fixture::MapBuilder map;
    const int p = map.Place("pharmacy", 0, 0, W("Ригла"));
    const PlaceLayer& places = map.Map().Places();
    const auto place = static_cast<size_t>(p);
    EXPECT_EQ(PlaceBalloonText(places, place, PlaceLanguage::German), "Ригла\nApotheke");
    EXPECT_EQ(PlaceMatchText(places, place, PlaceLanguage::English), "Ригла (Pharmacy)");
    const QDir translations(TARVELIN_TRANSLATIONS_DIR);
    const struct {
        const char* language;
        PlaceLanguage places;
    } cases[] = {{"de", PlaceLanguage::German},
                 {"en", PlaceLanguage::English},
                 {"ru", PlaceLanguage::Russian}};
    for (const auto& c : cases) {
        const InterfaceLanguage language(c.language, translations);
        EXPECT_EQ(InterfacePlaceLanguage(), c.places) << c.language;
    }
    EXPECT_EQ(InterfacePlaceLanguage(), PlaceLanguage::Russian) << "no translation: the source's";
}

}  // namespace
