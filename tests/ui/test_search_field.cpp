/*
 * Plays a user typing into the main window's address field and checks the drop-down rows, the
 * street and house lists, the selected figure and the view. Each test types first, because the
 * rows come from the text, then sends Enter either to the popup, which takes a row, or to the
 * field itself once the popup is closed. Most tests share a small town named in Windows-1251; the
 * last builds its own map with UTF-8 names and no street kinds.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QTest>
#include <QToolTip>

#include "platform/Cp1251.h"
#include "tests/support/MapFixture.h"
#include "tests/support/SearchFieldKeys.h"
#include "tests/support/Shell.h"

using namespace tarvelin;

namespace {

// The map's names and the Text() of the lists are Windows-1251 bytes, while the literals here are
// UTF-8, so both sides of a comparison need this.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// The window on a small town: Садовая with houses 12 and 12а, and Мира both
// a prospect and a street.
class AddressField : public testing::Test {
  protected:
    // The tests name figures by their index, so the order of these calls matters: in layer 2 the
    // houses 12, 12а and Мира 5 are 0, 1 and 2; in layer 0 Садовая, the prospect and Улица Мира
    // are 0, 1 and 2. Put a new figure after the others of its layer.
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0x808080);
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Style(2, 0x8090A0, 0x405060);
        map.Polygon(1, 0, {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, W("Садовая 12"));
        map.Polygon(2, 0, {{300, 100}, {400, 100}, {400, 200}, {300, 200}}, W("Садовая 12а"));
        map.Polygon(2, 0, {{2500, 1500}, {2600, 1500}, {2600, 1600}, {2500, 1600}}, W("Мира 5"));
        map.Polyline(0, 0, {{0, 300}, {900, 300}}, 20, W("Улица Садовая"));
        map.Polyline(0, 0, {{0, 1800}, {2900, 1800}}, 20, W("Проспект Мира"));
        map.Polyline(0, 0, {{2900, 0}, {2900, 1700}}, 20, W("Улица Мира"));
        shell = std::make_unique<fixture::Shell>(map.Shared(), View{0.3, 0, 0});
        shell->SetImageSize(1000, 700);
    }
    TForm1& form() { return shell->form; }
    void Type(const char* text) { fixture::TypeInto(form().Search, text); }
    QStringList DropDown() { return fixture::DropDownRows(form().Search); }

    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

TEST_F(AddressField, DropDownFollowsTheTyping) {
    Type("садовая");
    const QStringList rows = DropDown();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), 10);
    EXPECT_EQ(rows.first(), QString::fromUtf8("Садовая Улица"));
    EXPECT_TRUE(form().Search->DropDown()->popup()->isVisible());
    // These keys follow the text already in the field, making "садовая 12 а"; the letter is found
    // although a space parts it from the number.
    Type(" 12 а");
    ASSERT_FALSE(DropDown().isEmpty());
    EXPECT_EQ(DropDown().first(), QString::fromUtf8("Садовая Улица, 12а"));
}

TEST_F(AddressField, EnterFindsTheBuildingAndSetsTheLists) {
    Type("ул. Садовая, 12");
    QTest::keyClick(form().Search->DropDown()->popup(), Qt::Key_Escape);  // the drop-down closed
    // Sent to the field and not to the popup, so the typed text is searched with no row picked.
    // House 12 must win over 12а, which begins the same way.
    QTest::keyClick(form().Search, Qt::Key_Return);
    EXPECT_EQ(form().StreetName->Text(), W("Садовая Улица"));
    EXPECT_EQ(cp1251::ToQString(form().HouseN->Text()).trimmed(), "12");
    ASSERT_EQ(form().Display().Selection().size(), 1u);
    EXPECT_EQ(form().Display().Selection()[0], map.Layer(2).Figures[0].get());
    EXPECT_EQ(form().Search->text(), QString::fromUtf8("Садовая Улица, 12"));
}

TEST_F(AddressField, AStreetAloneRunsFindStreetUnderTheKindTyped) {
    Type("просп мира");
    QTest::keyClick(form().Search->DropDown()->popup(), Qt::Key_Return);  // the best row
    // The shortened "просп" decides between two streets of one name: the prospect is found, not
    // Улица Мира.
    EXPECT_EQ(form().StreetName->Text(), W("Мира Проспект"));
    // No house was typed, so the house list is left with nothing chosen.
    EXPECT_EQ(form().HouseN->currentIndex(), -1);
    ASSERT_EQ(form().Display().Selection().size(), 1u);
    EXPECT_EQ(form().Display().Selection()[0], map.Layer(0).Figures[1].get());
}

TEST_F(AddressField, ARowPickedWithTheArrowsIsTheOneFound) {
    Type("мира");
    // Guards the index on the next line, which would otherwise reach past a short list.
    ASSERT_GE(DropDown().size(), 2);
    ASSERT_EQ(DropDown()[1], QString::fromUtf8("Мира Улица"));
    QWidget* popup = form().Search->DropDown()->popup();
    // Nothing is highlighted when the popup opens: the first Down goes to row 0 and the second to
    // row 1, the street.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(form().StreetName->Text(), W("Мира Улица"));
    ASSERT_EQ(form().Display().Selection().size(), 1u);
    EXPECT_EQ(form().Display().Selection()[0], map.Layer(0).Figures[2].get());
}

TEST_F(AddressField, AMissSaysSoAndEscapeClears) {
    Type("несуществующая 99");
    EXPECT_TRUE(DropDown().isEmpty());
    EXPECT_TRUE(form().Search->Matches().empty());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Ничего не найдено"));
    // Enter after a miss must not move the map, so the view is kept for comparison.
    const View before = form().Display().CurrentView();
    QTest::keyClick(form().Search, Qt::Key_Return);
    EXPECT_EQ(form().Display().CurrentView(), before);
    QTest::keyClick(form().Search, Qt::Key_Escape);
    EXPECT_TRUE(form().Search->text().isEmpty());
}

TEST_F(AddressField, CtrlFGivesItTheKeyboard) {
    // The focus is put elsewhere first, so that only the shortcut can bring it to the field; a
    // widget has focus only in an active window.
    form().Image1->setFocus();
    form().activateWindow();
    QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form().Search->hasFocus());
    EXPECT_TRUE(form().Search->toolTip().contains("Ctrl+F"));
}

// On a map without kinds shown, the drop-down shows the street's own name,
// and "Straße" typed as people type it finds it.
TEST(AddressFieldOfAMapWithoutKinds, ShowsAndFindsTheStreetsOwnNames) {
    fixture::MapBuilder map;
    // Names are UTF-8 here, so the literals below go in as they are, without W().
    map.Map().SetNaming({NameEncoding::Utf8, false});
    map.Style(2, 0x8090A0, 0x405060);
    map.Polygon(2, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "Sendlinger Straße 25");
    map.Polygon(2, 0, {{300, 100}, {400, 100}, {400, 200}, {300, 200}}, "Löwengrube 10");
    fixture::Shell shell(map.Shared());
    shell.SetImageSize(1000, 700);
    TForm1& form = shell.form;
    // Typed key by key, then Enter with the drop-down closed.
    const auto type = [&](const char* text) {
        form.Search->clear();
        form.Search->setFocus();
        // QTest's key calls take a single char, which cannot hold ß or ö, so each character
        // travels as the text of a key event with no key code.
        for (QChar c : QString::fromUtf8(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(form.Search, &press);
        }
        QTest::keyClick(form.Search->DropDown()->popup(), Qt::Key_Escape);
        QTest::keyClick(form.Search, Qt::Key_Return);
    };
    // ß, "ss" and the shortened "Str." all lead to the same house, and the field is then rewritten
    // with the map's own spelling.
    for (const char* typed :
         {"Sendlinger Straße 25", "sendlinger strasse 25", "Sendlinger Str. 25"}) {
        type(typed);
        EXPECT_EQ(form.Search->text(), QString::fromUtf8("Sendlinger Straße, 25")) << typed;
        EXPECT_EQ(form.StreetName->currentText(), QString::fromUtf8("Sendlinger Straße")) << typed;
        ASSERT_EQ(form.Display().Selection().size(), 1u) << typed;
        EXPECT_EQ(form.Display().Selection()[0], map.Layer(2).Figures[0].get()) << typed;
    }
    // The ö may be typed as itself, as "oe" or as a bare "o".
    for (const char* typed : {"Löwengrube 10", "Loewengrube 10", "lowengrube 10"}) {
        type(typed);
        EXPECT_EQ(form.Search->text(), QString::fromUtf8("Löwengrube, 10")) << typed;
        ASSERT_EQ(form.Display().Selection().size(), 1u) << typed;
        EXPECT_EQ(form.Display().Selection()[0], map.Layer(2).Figures[1].get()) << typed;
    }
}

}  // namespace
