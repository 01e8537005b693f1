#pragma once

#include <QImage>
#include <QWidget>

// A box that shows what was last drawn on its canvas; it has no drawing of its own.
class PaintBox : public QWidget {
  public:
    explicit PaintBox(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The canvas, of the box's current size.
    QImage& Canvas();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage canvas_;
};
