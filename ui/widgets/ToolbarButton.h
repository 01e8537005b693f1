#pragma once

#include <QToolButton>

// A toolbar button for the keyboard as well: Tab reaches it, Space or Enter
// presses it. Of a set of which one is down, each keeps its place on the Tab
// round (Qt leaves only the focused one of the set on it, the arrows moving
// among them).
class ToolbarButton : public QToolButton {
  public:
    explicit ToolbarButton(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};
