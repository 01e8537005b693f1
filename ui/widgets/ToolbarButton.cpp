#include "ui/widgets/ToolbarButton.h"

#include <QButtonGroup>
#include <QKeyEvent>

#include "ui/widgets/PressOnEnter.h"

ToolbarButton::ToolbarButton(QWidget* parent) : QToolButton(parent) {
    // Tab gives it the keyboard, a click does not: a click on a tool leaves
    // the keyboard with the map.
    setFocusPolicy(Qt::TabFocus);
}

void ToolbarButton::keyPressEvent(QKeyEvent* e) {
    if (!PressOnEnter(*this, e)) QToolButton::keyPressEvent(e);
}

void ToolbarButton::focusInEvent(QFocusEvent* e) {
    QToolButton::focusInEvent(e);
    if (QButtonGroup* set = group())
        for (QAbstractButton* b : set->buttons()) b->setFocusPolicy(Qt::TabFocus);
}
