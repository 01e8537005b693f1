#pragma once

#include <QImage>
#include <QWidget>

// A box that shows what was last drawn on its canvas; it has no drawing of its own.
class PaintBox : public QWidget {
  public:
    explicit PaintBox(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The canvas: the box's current size in device pixels, its logical size
    // times its device pixel ratio. It carries no ratio of its own, so a
    // painter on it works in device pixels, and each shows as one on the screen.
    QImage& Canvas();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage canvas_;
};
