#pragma once

#include <QAbstractButton>
#include <QImage>

// A button that is its picture: it is drawn as the picture alone and only
// the picture's opaque pixels take the mouse. The picture does not shift
// when pressed. Tab reaches it, Space or Enter presses it.
class ShapeButton : public QAbstractButton {
  public:
    explicit ShapeButton(QWidget* parent = nullptr);
    // The normal picture, and the picture whose opaque pixels make the mouse
    // area; either may carry a device pixel ratio. The mouse area is in
    // logical pixels: those that cover an opaque device pixel.
    void SetPictures(const QImage& picture, const QImage& mouseMask);
    QSize sizeHint() const override { return picture_.deviceIndependentSize().toSize(); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QImage picture_;
    QImage mask_;  // logical pixels
};
