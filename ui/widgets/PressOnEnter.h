#pragma once

class QAbstractButton;
class QKeyEvent;

// Enter or Return on a focused button presses it, as Space does; true if it did.
bool PressOnEnter(QAbstractButton& button, QKeyEvent* e);
