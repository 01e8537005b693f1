/*
 * Clicks the button on an unmodified Enter, letting the keypad's own modifier through, and accepts
 * the event.
 */
#include "ui/widgets/PressOnEnter.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool PressOnEnter(QAbstractButton& button, QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    button.click();
    e->accept();
    return true;
}
