#include <gtest/gtest.h>

#include <QTest>
#include <QToolTip>

#include "model/TownVars.h"
#include "platform/Cp1251.h"
#include "render/Selection.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

class Lists : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0xFFFFFF);
        map.Style(2, 0x8090A0, 0x405060);
        map.Polygon(2, 0, {{1000, 2000}, {1040, 2000}, {1040, 2040}, {1000, 2040}},
                    W("Садовая 12"));
        map.Polygon(2, 0, {{1100, 2000}, {1140, 2000}, {1140, 2040}, {1100, 2040}},
                    W("Садовая 14"));
        map.Polygon(2, 0, {{3000, 3000}, {3040, 3000}, {3040, 3040}, {3000, 3040}},
                    W("пл.Речная 3"));
        map.Polyline(0, 0, {{1000, 1980}, {1500, 1980}}, 10, W("Улица Садовая"));
        map.Polyline(0, 0, {{0, 0}, {6000, 5000}}, 1, W("Проспект Мира"));
        shell = std::make_unique<fixture::Shell>();
        shell->SetImageSize(1000, 700);
    }
    TForm1& Form() { return shell->form; }
    std::string StreetText() { return cp1251::ToUtf8(Form().StreetName->Text()); }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

TEST_F(Lists, StartWithTheFirstStreetAndItsHousesNoneChosen) {
    std::vector<std::string> shown;
    for (int i = 0; i < Form().StreetName->count(); ++i)
        shown.push_back(Form().StreetName->itemText(i).toStdString());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Мира Проспект", "Речная Площадь", "Садовая Улица"}));
    EXPECT_EQ(Form().StreetName->currentIndex(), 0);
    EXPECT_EQ(StreetText(), "Мира Проспект");
    EXPECT_EQ(Form().HouseN->count(), 0);
    EXPECT_EQ(Form().HouseN->currentIndex(), -1);
}

TEST_F(Lists, PickingAStreetFillsItsHousesWithNoneChosen) {
    Form().StreetName->setFocus();
    QTest::keyClick(Form().StreetName, Qt::Key_Down);
    QTest::keyClick(Form().StreetName, Qt::Key_Down);
    ASSERT_EQ(StreetText(), "Садовая Улица");
    ASSERT_EQ(Form().HouseN->count(), 2);
    EXPECT_EQ(Form().HouseN->itemText(0).toStdString(), "  12  ");
    EXPECT_EQ(Form().HouseN->currentIndex(), -1);
    // No house chosen: find building does nothing at all.
    const int renders = Form().RenderCount;
    Form().ToolButton[9]->click();
    EXPECT_EQ(Form().RenderCount, renders);
    EXPECT_TRUE(Selection.empty());
    Form().HouseN->setCurrentIndex(1);
    Form().ToolButton[9]->click();
    ASSERT_EQ(Selection.size(), 1u);
    EXPECT_EQ(Selection[0]->Index, 1);
    EXPECT_DOUBLE_EQ(Scale, 0.7);
}

TEST_F(Lists, EnterRunsTheFinds) {
    Form().StreetName->setCurrentIndex(2);
    Form().StreetNameChange();
    QTest::keyClick(Form().StreetName, Qt::Key_Return);
    ASSERT_EQ(Selection.size(), 1u);  // the road "Улица Садовая"
    EXPECT_EQ(Selection[0]->Layer, &map.Layer(0));
    QTest::keyClick(Form().HouseN, Qt::Key_Return);  // no house chosen
    EXPECT_EQ(Selection[0]->Layer, &map.Layer(0));
    Form().HouseN->setCurrentIndex(0);
    QTest::keyClick(Form().HouseN, Qt::Key_Return);
    ASSERT_EQ(Selection.size(), 1u);
    EXPECT_EQ(Selection[0]->Layer, &map.Layer(2));
    EXPECT_EQ(Selection[0]->Index, 0);
}

TEST_F(Lists, SquaresRebuildWithTheirPrefix) {
    Form().StreetName->setCurrentIndex(1);
    Form().StreetNameChange();
    ASSERT_EQ(StreetText(), "Речная Площадь");
    ASSERT_EQ(Form().HouseN->count(), 1);
    Form().HouseN->setCurrentIndex(0);
    Form().ToolButton9Click();
    ASSERT_EQ(Selection.size(), 1u);
    EXPECT_EQ(Selection[0]->Index, 2);
    // No road "Площадь Речная": find street shows the square's buildings.
    ClearSelection();
    Form().ToolButton10Click();
    ASSERT_EQ(Selection.size(), 1u);
    EXPECT_EQ(Selection[0]->Index, 2);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(ListsMiss, AFindThatFindsNothingSaysSoByTheList) {
    fixture::MapBuilder empty;  // no names: both lists empty
    fixture::Shell shell;
    shell.SetImageSize(1000, 700);
    const int renders = shell.form.RenderCount;
    shell.form.ToolButton10Click();
    EXPECT_EQ(shell.form.RenderCount, renders);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Ничего не найдено");
    QToolTip::hideText();
}

}  // namespace
