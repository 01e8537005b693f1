/*
 * Drives the street and house lists of the main window and the finds that start from them. A map
 * built in memory supplies the names, and the window makes the list entries from them; choosing a
 * street fills the house list, and a button or Enter then selects the figures found. The tests
 * read the outcome from the display: its selection, its view and its count of renders, which stays
 * the same when a find has nothing to do. A find without a result leaves a tooltip, which is
 * shared by the whole application, so a test that raises one hides it again.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolTip>

#include "platform/Cp1251.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/HintObj.h"

using namespace tarvelin;

namespace {

// For maps in code page 1251, which the fixture uses; the map in UTF-8 further down takes its
// literals as they are.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// A map with three streets: one with a road and two buildings, one with a building only, and one
// with a road only. Each of them takes a different way through the lists and the finds.
class Lists : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0xFFFFFF);
        map.Style(2, 0x8090A0, 0x405060);
        // A figure's Index is its place in its layer, so these buildings are 0, 1 and 2 in the
        // order they are added. The tests tell them apart by that.
        map.Polygon(2, 0, {{1000, 2000}, {1040, 2000}, {1040, 2040}, {1000, 2040}},
                    W("Садовая 12"));
        map.Polygon(2, 0, {{1100, 2000}, {1140, 2000}, {1140, 2040}, {1100, 2040}},
                    W("Садовая 14"));
        map.Polygon(2, 0, {{3000, 3000}, {3040, 3000}, {3040, 3040}, {3000, 3040}},
                    W("пл.Речная 3"));
        map.Polyline(0, 0, {{1000, 1980}, {1500, 1980}}, 10, W("Улица Садовая"));
        // No building bears this name, so the street's house list is empty.
        map.Polyline(0, 0, {{0, 0}, {6000, 5000}}, 1, W("Проспект Мира"));
        shell = std::make_unique<fixture::Shell>(map.Shared());
        shell->SetImageSize(1000, 700);
    }
    TForm1& Form() { return shell->form; }
    const FigureRefs& Selection() { return Form().Display().Selection(); }
    uint64_t Renders() { return Form().Display().RenderCount(); }
    // Chooses a street entry as the user does, and the list takes it up.
    void ChooseStreet(int index) {
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand.
        Form().StreetName->setCurrentIndex(index);
        emit Form().StreetName->activated(index);
    }
    std::string StreetText() { return cp1251::ToUtf8(Form().StreetName->Text()); }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

TEST_F(Lists, StartWithTheFirstStreetAndItsHousesNoneChosen) {
    std::vector<std::string> shown;
    shown.reserve(static_cast<size_t>(Form().StreetName->count()));
    for (int i = 0; i < Form().StreetName->count(); ++i)
        shown.push_back(Form().StreetName->itemText(i).toStdString());
    // The entries are sorted by the street's own name, with the kind written out after it:
    // "пл.Речная" is listed as "Речная Площадь". The road and the buildings of Садовая share one
    // entry.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Мира Проспект", "Речная Площадь", "Садовая Улица"}));
    EXPECT_EQ(Form().StreetName->currentIndex(), 0);
    EXPECT_EQ(StreetText(), "Мира Проспект");
    EXPECT_EQ(Form().HouseN->count(), 0);
    EXPECT_EQ(Form().HouseN->currentIndex(), -1);
}

TEST_F(Lists, PickingAStreetFillsItsHousesWithNoneChosen) {
    Form().StreetName->setFocus();
    // Real key presses make the combo box emit activated() itself. Two of them lead from entry 0
    // to entry 2.
    QTest::keyClick(Form().StreetName, Qt::Key_Down);
    QTest::keyClick(Form().StreetName, Qt::Key_Down);
    ASSERT_EQ(StreetText(), "Садовая Улица");
    ASSERT_EQ(Form().HouseN->count(), 2);
    // The entry is padded with two spaces on each side.
    EXPECT_EQ(Form().HouseN->itemText(0).toStdString(), "  12  ");
    EXPECT_EQ(Form().HouseN->currentIndex(), -1);
    // No house chosen: find building does nothing at all.
    const uint64_t renders = Renders();
    Form().ToolButton[9]->click();
    EXPECT_EQ(Renders(), renders);
    EXPECT_TRUE(Selection().empty());
    Form().HouseN->setCurrentIndex(1);
    Form().ToolButton[9]->click();
    ASSERT_EQ(Selection().size(), 1u);
    // The second entry is house 14, the second building added to the layer.
    EXPECT_EQ(Selection()[0]->Index, 1);
    EXPECT_DOUBLE_EQ(Form().Display().CurrentView().Scale, 0.7);
}

TEST_F(Lists, EnterRunsTheFinds) {
    ChooseStreet(2);
    QTest::keyClick(Form().StreetName, Qt::Key_Return);
    ASSERT_EQ(Selection().size(), 1u);  // the road "Улица Садовая"
    // The layer has to be checked as well, since the road and the first building both have index 0
    // in their layers.
    EXPECT_EQ(Selection()[0]->Layer, &map.Layer(0));
    // Enter in the house list with nothing chosen must leave the road selected by the find before.
    QTest::keyClick(Form().HouseN, Qt::Key_Return);  // no house chosen
    EXPECT_EQ(Selection()[0]->Layer, &map.Layer(0));
    Form().HouseN->setCurrentIndex(0);
    QTest::keyClick(Form().HouseN, Qt::Key_Return);
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection()[0]->Layer, &map.Layer(2));
    EXPECT_EQ(Selection()[0]->Index, 0);
}

// The building is named "пл.Речная 3" on the map but listed under "Речная Площадь", so the find
// has to get from the entry back to the short form.
TEST_F(Lists, SquaresRebuildWithTheirPrefix) {
    ChooseStreet(1);
    ASSERT_EQ(StreetText(), "Речная Площадь");
    ASSERT_EQ(Form().HouseN->count(), 1);
    Form().HouseN->setCurrentIndex(0);
    Form().ToolButton[9]->click();
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection()[0]->Index, 2);
    // No road "Площадь Речная": find street shows the square's buildings.
    Form().ToolButton[7]->click();  // clears the selection
    ASSERT_TRUE(Selection().empty());
    Form().ToolButton[10]->click();
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection()[0]->Index, 2);
    // The buildings count as a result, so no message that nothing was found may appear.
    EXPECT_FALSE(QToolTip::isVisible());
}

// A German town's map, in UTF-8 and without kinds shown: the lists, the
// balloon and the picture's name show the streets by their own names, and
// the entries underneath lead to the same buildings and roads.
TEST(ListsOfAMapWithoutKinds, ShowTheStreetsOwnNamesAndFindWhatTheyShow) {
    fixture::MapBuilder map;
    map.Map().SetNaming({NameEncoding::Utf8, false});
    map.Style(0, 0xFFFFFF, 0xFFFFFF);
    map.Style(1, 0xC0C0C0, 0xC0C0C0);
    map.Style(2, 0x8090A0, 0x405060);
    // A map larger than the image at scale 1, which covers none of the roads.
    map.Polyline(1, 0, {{3000, 0}, {3000, 2000}}, 1, " ");
    map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "Sendlinger Straße 25");
    map.Polygon(2, 0, {{500, 100}, {600, 100}, {600, 200}, {500, 200}}, "Sonnenstraße 27");
    map.Polyline(0, 0, {{0, 300}, {900, 300}}, 20, "Улица Sendlinger Straße");
    map.Polyline(0, 0, {{0, 500}, {900, 500}}, 20, "Улица Marienplatz");
    fixture::Shell shell(map.Shared(), View{1, 0, 0});
    shell.SetImageSize(1000, 700);
    // The clicks below rely on this view: at scale 1 from the origin, a pixel of the image has the
    // same coordinates as the map.
    ASSERT_EQ(shell.CurrentView(), (View{1, 0, 0}));
    TForm1& form = shell.form;
    // The balloon: a road's name and a building's, as the lists show them.
    form.ToolButton[4]->click();
    // On the road at y = 500, clear of the buildings.
    QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(450, 500));
    ASSERT_TRUE(form.InfoHint->isVisible());
    EXPECT_EQ(form.InfoHint->BalloonText, "Marienplatz");
    form.InfoHint->ReleaseBalloon();
    // Inside the second building, which runs from 500 to 600 across and from 100 to 200 down.
    QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(550, 150));
    EXPECT_EQ(form.InfoHint->BalloonText, "Sonnenstraße 27");
    form.InfoHint->ReleaseBalloon();

    QStringList shown;
    for (int i = 0; i < form.StreetName->count(); ++i) shown << form.StreetName->itemText(i);
    EXPECT_EQ(shown, QStringList({"Marienplatz", "Sendlinger Straße", "Sonnenstraße"}));

    form.StreetName->setCurrentIndex(1);
    emit form.StreetName->activated(1);
    EXPECT_EQ(form.StreetName->Text(), "Sendlinger Straße Улица");  // the entry underneath
    ASSERT_EQ(form.HouseN->count(), 1);
    EXPECT_EQ(form.HouseN->itemText(0), "  25  ");
    form.HouseN->setCurrentIndex(0);
    form.ToolButton[9]->click();
    ASSERT_EQ(form.Display().Selection().size(), 1u);
    // Compared by address, so it must be this very building and not one of the same name.
    EXPECT_EQ(form.Display().Selection()[0], map.Layer(2).Figures[0].get());
    form.ToolButton[10]->click();
    ASSERT_EQ(form.Display().Selection().size(), 1u);
    // The find for the street takes the road and not the building, though both bear the name
    // "Sendlinger Straße".
    EXPECT_EQ(form.Display().Selection()[0], map.Layer(0).Figures[0].get());
    // The proposed file name follows the street just found, without its kind, as the list shows
    // it.
    EXPECT_EQ(form.DefaultPictureName(), "Sendlinger Straße.png");
}

TEST(ListsMiss, AFindThatFindsNothingSaysSoByTheList) {
    fixture::MapBuilder empty;  // no names: both lists empty
    fixture::Shell shell(empty.Shared());
    shell.SetImageSize(1000, 700);
    ASSERT_EQ(shell.form.StreetName->count(), 0);
    const uint64_t renders = shell.form.Display().RenderCount();
    shell.form.ToolButton[10]->click();
    // A miss draws nothing; the tooltip is its only effect.
    EXPECT_EQ(shell.form.Display().RenderCount(), renders);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Ничего не найдено");
    // The tooltip would otherwise still be up for later tests, one of which expects none.
    QToolTip::hideText();
}

// Buildings whose names make no street entry leave the street list empty;
// find street on it finds nothing, and does not select them.
TEST(ListsMiss, AnEmptyStreetListFindsNoBuildings) {
    fixture::MapBuilder map;
    map.Style(2, 0x8090A0, 0x405060);
    // A number without a street, a name without a number, and no name at all: none of them makes a
    // street entry.
    for (const char* n : {" 5", "Кафе \"Ромашка\"", ""})
        map.Polygon(2, 0, {{100, 100}, {140, 100}, {140, 140}, {100, 140}}, W(n));
    fixture::Shell shell(map.Shared());
    shell.SetImageSize(1000, 700);
    ASSERT_EQ(shell.form.StreetName->count(), 0);
    // Kept to show that a miss leaves the view where it was, besides selecting nothing.
    const View before = shell.CurrentView();
    const uint64_t renders = shell.form.Display().RenderCount();
    shell.form.ToolButton[10]->click();
    EXPECT_TRUE(shell.form.Display().Selection().empty());
    EXPECT_EQ(shell.CurrentView(), before);
    EXPECT_EQ(shell.form.Display().RenderCount(), renders);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Ничего не найдено");
    QToolTip::hideText();
}

}  // namespace
