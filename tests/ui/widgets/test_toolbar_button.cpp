// Toolbar buttons for the keyboard: Tab reaches each, one of a set too;
// Space or Enter presses the focused one; a click leaves the focus where it was.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/ToolbarButton.h"

namespace {

// A window with a text field and four buttons in a row. The field and the buttons are children of
// the window, which deletes them; the group does not own its buttons.
class ToolbarButtons : public testing::Test {
  protected:
    void SetUp() override {
        field = new QLineEdit(&window);
        for (int i = 0; i < 4; ++i) {
            buttons[i] = new ToolbarButton(&window);
            buttons[i]->setGeometry(52 * i, 30, 52, 51);
            // A QButtonGroup is exclusive by default, so checking one of the first three unchecks
            // the others. The fourth is neither checkable nor in the group.
            if (i < 3) {  // three of a set, one on its own
                buttons[i]->setCheckable(true);
                set.addButton(buttons[i]);
            }
        }
        buttons[0]->setChecked(true);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QButtonGroup set;
    QLineEdit* field;
    ToolbarButton* buttons[4];
};

TEST_F(ToolbarButtons, TabReachesEveryOneAndAClickTakesNoFocus) {
    field->setFocus();
    for (int round = 0; round < 2; ++round) {  // the second after a button of the set had it
        for (ToolbarButton* b : buttons) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), b) << round;
        }
        // Tab from the last button wraps round to the field, which sets up the next round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    // Backwards from the field the focus wraps to the last button, then enters the set from its
    // end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), buttons[3]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), buttons[2]);
    field->setFocus();
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(ToolbarButtons, SpaceOrEnterPressesTheFocusedOne) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    } cases[] = {
        {"space", Qt::Key_Space, Qt::NoModifier, true},
        {"return", Qt::Key_Return, Qt::NoModifier, true},
        {"enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"ctrl_return", Qt::Key_Return, Qt::ControlModifier, false},
        {"a_letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checking the first button unchecks the second, so each case starts from the same state.
        buttons[0]->setChecked(true);
        for (int i : {1, 3}) {
            buttons[i]->setFocus(Qt::TabFocusReason);
            // A new spy for each button counts the clicks of this one key press.
            QSignalSpy clicked(buttons[i], &QAbstractButton::clicked);
            QTest::keyClick(buttons[i], c.key, c.modifiers);
            EXPECT_EQ(clicked.count(), c.presses ? 1 : 0) << i;
        }
        // A press must also check the button of the set, as a mouse click does.
        EXPECT_EQ(buttons[1]->isChecked(), c.presses);
    }
}

}  // namespace
