// The main window as the keyboard and a screen reader meet it: every control
// named, with its role; the banner left out; what the map shows; Tab through
// the controls in the order they stand, from the map, where the focus starts.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>

#include "platform/Cp1251.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/Accessibility.h"
#include "ui/HintObj.h"

using namespace tarvelin;

namespace {

// The literals here are UTF-8, while the map's names are handed over in code page 1251.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

QAccessibleInterface* Interface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
// Dereferences the interface unchecked, so it is only for objects known to have one; the table of
// controls below checks for null itself.
std::string Name(QObject* o) { return Interface(o)->text(QAccessible::Name).toStdString(); }

// Only brackets that end the hint are taken off, together with the space before them. Brackets in
// the middle belong to the name and stay.
TEST(Accessibility, AHintLessItsKeyNamesItsControl) {
    const struct {
        const char* hint;
        const char* name;
    } cases[] = {
        {"Вся карта (Home)", "Вся карта"},
        {"Уменьшить изображение (−)", "Уменьшить изображение"},
        {"Find an address (Ctrl+F)", "Find an address"},
        {"Поиск улицы", "Поиск улицы"},                            // no key
        {"Карта (по улицам) и дома", "Карта (по улицам) и дома"},  // brackets not at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOfHint(QString::fromUtf8(c.hint)).toStdString(), c.name) << c.hint;
}

// Shows a small map in the real main window: an unnamed area on layer 1, one building on layer 2
// and one road on layer 0.
class MainWindowAccessibility : public testing::Test {
  protected:
    void SetUp() override {
        map.Style(0, 0xFFFFFF, 0xFFFFFF);
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Style(2, 0x8090A0, 0x405060);
        map.Polygon(1, 0, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}});
        map.Polygon(2, 0, {{1000, 2000}, {1040, 2000}, {1040, 2040}, {1000, 2040}},
                    W("Садовая 12"));
        // The street list shows this road as "Садовая Улица", with the kind put last. It is the
        // street chosen at the start, so the tests below can find it without choosing it first.
        map.Polyline(0, 0, {{1000, 1980}, {1500, 1980}}, 10, W("Улица Садовая"));
        shell = std::make_unique<fixture::Shell>(map.Shared());
        shell->SetImageSize(1200, 700);  // room for the banner
    }
    TForm1& Form() { return shell->form; }
    // Asks for the description anew at each call, so a test can follow it from one action to the
    // next.
    std::string MapDescription() {
        return Interface(Form().Image1)->text(QAccessible::Description).toStdString();
    }

    // Declared before the shell, so that it is destroyed after it.
    fixture::MapBuilder map;
    std::unique_ptr<fixture::Shell> shell;
};

// Tools of which one is in force at a time are radio buttons to a screen reader, and commands that
// act at once are plain buttons. A combo box and its drop-down list are separate objects, and both
// must carry the label's name.
TEST_F(MainWindowAccessibility, EveryControlHasItsNameAndRole) {
    TForm1& f = Form();
    const struct {
        QObject* control;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {f.ToolButton[1], QAccessible::RadioButton, "Передвинуть карту"},
        {f.ToolButton[2], QAccessible::RadioButton, "Увеличить изображение"},
        {f.ToolButton[3], QAccessible::RadioButton, "Уменьшить изображение"},
        {f.ToolButton[4], QAccessible::RadioButton, "Получить информацию"},
        {f.ToolButton[6], QAccessible::Button, "Вся карта"},
        {f.ToolButton[7], QAccessible::Button, "Снять выделение"},
        {f.ToolButton[9], QAccessible::Button, "Поиск здания"},
        {f.ToolButton[10], QAccessible::Button, "Поиск улицы"},
        // Named by their labels, not by the street they show.
        {f.StreetName, QAccessible::ComboBox, "Ул."},
        {f.StreetName->view(), QAccessible::List, "Ул."},
        {f.HouseN, QAccessible::ComboBox, "№ дома"},
        {f.HouseN->view(), QAccessible::List, "№ дома"},
        {f.Search, QAccessible::EditableText, "Поиск по адресу"},
        {f.Image1, QAccessible::Graphic, "Карта"},
        {f.SButton, QAccessible::Button, "Информация о программе"},
        {&f, QAccessible::Window, "Городская информационная система"},
        {f.InfoHint, QAccessible::ToolTip, "Название дома или улицы"},  // till it first shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* i = Interface(c.control);
        // Ends the whole test on a null interface, since the next lines dereference it.
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), c.role);
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), c.name);
    }
    // The street list says which street it shows as its value.
    EXPECT_EQ(Interface(f.StreetName)->text(QAccessible::Value).toStdString(), "Садовая Улица");
    // A reader gets from the combo box to its entries through this child, which must be the same
    // view that the table above names.
    EXPECT_EQ(Interface(f.StreetName)->child(0)->object(), f.StreetName->view());
    // The tools are one of a set: the chosen one is checked.
    EXPECT_TRUE(Interface(f.ToolButton[1])->state().checked);
    // Presses the button through the accessibility interface, as a screen reader does, not with a
    // mouse click. Choosing tool 4 must also release tool 1, in the widgets as in the states
    // reported.
    QAccessibleActionInterface* press = Interface(f.ToolButton[4])->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(f.ToolButton[4]->isChecked());
    EXPECT_FALSE(Interface(f.ToolButton[1])->state().checked);
    EXPECT_TRUE(Interface(f.ToolButton[4])->state().checked);
}

TEST_F(MainWindowAccessibility, TheBannerIsLeftOutOfTheTree) {
    TForm1& f = Form();
    // The banner must be on show first: were it hidden, its absence from the tree would prove
    // nothing. The image size set in SetUp() gives it the room.
    ASSERT_TRUE(f.Banner->isVisible());
    EXPECT_TRUE(IsDecorative(*f.Banner));
    QAccessibleInterface* panel = Interface(f.abcEdgePanel1);
    std::vector<QObject*> children;
    for (int i = 0; i < panel->childCount(); ++i) {
        children.push_back(panel->child(i)->object());
        // child() and indexOfChild() must count alike. If only one of them left out the banner,
        // the numbers of the controls after it would be shifted.
        EXPECT_EQ(panel->indexOfChild(panel->child(i)), i);
    }
    EXPECT_EQ(children, (std::vector<QObject*>{f.ToolBar1, f.Label1, f.StreetName, f.Label2,
                                               f.HouseN, f.Search}));
    EXPECT_EQ(Interface(f.Panel1)->childCount(), 2);  // the map and the About button
}

// Goes through the three kinds of description: the whole map, a part of it, and a street found.
// Home must bring back the first, also after a find.
TEST_F(MainWindowAccessibility, TheMapSaysWhatItShows) {
    TForm1& f = Form();
    EXPECT_EQ(MapDescription(), "Вся карта");
    // Page Up on the map changes the view, so that it no longer shows the whole.
    QTest::keyClick(f.Image1, Qt::Key_PageUp);
    EXPECT_EQ(MapDescription(), "Часть карты");
    f.ToolButton[10]->click();  // find street: the street chosen in the list
    EXPECT_EQ(MapDescription(), "Найденная улица: Садовая Улица");
    QTest::keyClick(f.Image1, Qt::Key_Home);
    EXPECT_EQ(MapDescription(), "Вся карта");
}

TEST_F(MainWindowAccessibility, TheBalloonIsNamedByItsText) {
    TForm1& f = Form();
    f.ToolButton[4]->click();
    const View& view = f.Display().CurrentView();
    // The point (1020, 2020) is the middle of the building, which runs from 1000 to 1040 and from
    // 2000 to 2040. Taking it through the current view keeps the click on the building whatever
    // the scale.
    const QPoint building(view.MapToImageX(1020), view.MapToImageY(2020));
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, building);
    ASSERT_TRUE(f.InfoHint->isVisible());
    // Before it first shows, the balloon goes by a general name, as the table of controls expects;
    // from then on its text is its name.
    EXPECT_EQ(Name(f.InfoHint), "Садовая 12");
}

TEST_F(MainWindowAccessibility, TheFocusStartsOnTheMapAndTabGoesRoundAsTheControlsStand) {
    TForm1& f = Form();
    f.activateWindow();
    // Without an active window focusWidget() is null, and there would be nothing to send the keys
    // to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(QApplication::focusWidget(), f.Image1);
    // The stops in the order Tab reaches them from the map. The map itself comes last, so 13
    // presses go once round and end where they began.
    const std::vector<QWidget*> round = {
        f.SButton,       f.ToolButton[1], f.ToolButton[2], f.ToolButton[3],  f.ToolButton[4],
        f.ToolButton[6], f.ToolButton[7], f.ToolButton[9], f.ToolButton[10], f.StreetName,
        f.HouseN,        f.Search,        f.Image1};
    for (QWidget* expected : round) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // last one really led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << Name(expected);
    }
    // Back the same way.
    for (auto it = round.rbegin() + 1; it != round.rend(); ++it) {
        // The focus is on the map, the last of the round, so the way back starts one before it, at
        // Search, and ends at the About button after 12 presses.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), *it) << Name(*it);
    }
}

}  // namespace
