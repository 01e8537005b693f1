#pragma once

#include <QPoint>
#include <QWidget>

// A title bar drawn by the program for a window that the window manager
// leaves undecorated: the window's title on the caption colours, brighter
// while the window is active, and no buttons. Window managers that ignore
// the hints asking for a title without buttons (openbox draws minimise,
// maximise and close on every titled window) cannot add any to it.
// Dragging the bar moves its window.
class CaptionBar : public QWidget {
  public:
    explicit CaptionBar(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // Where the window's top-left lies from the pointer while the bar moves it
    // itself; only where the window system cannot take over the move.
    QPoint dragOffset_;
    bool dragging_ = false;
};
