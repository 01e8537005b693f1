#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace tarvelin {
class Bitmap;
}

// The map image: shows a picture it does not own, pixel for pixel, and hands
// its mouse events on. While a button is held it keeps the mouse, so moves
// and the release arrive also outside it. With the keyboard's focus, once a
// key has been used (Tab to it, or a key typed on it; a click hides it
// again, as desktops do), a frame shows it has the focus, and a crosshair
// may mark the image's middle, where a key acts.
class MapImage : public QWidget {
  public:
    explicit MapImage(QWidget* parent = nullptr);
    // The picture is drawn at `ratio` device pixels per logical pixel: a
    // picture of the widget's size times the ratio fills it pixel for pixel.
    void SetPicture(const tarvelin::Bitmap* picture, double ratio = 1) {
        picture_ = picture;
        ratio_ = ratio;
    }
    // The numbered cursor shown over the image (see platform/ScreenCursor.h).
    void SetCursorNumber(int number);
    int CursorNumber() const { return cursorNumber_; }
    // Whether the frame and the crosshair show now.
    bool ShowsFocus() const { return hasFocus() && keyboardUsed_; }
    // The crosshair at the image's middle, shown with the focus frame.
    void SetMiddleMarked(bool marked);

    std::function<void(Qt::MouseButton, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseUp;
    std::function<void(int steps, int x, int y)> OnWheel;  // steps > 0: away from the user
    std::function<void(QKeyEvent*)> OnKeyPress;
    // Draws over the picture, in logical pixels, at each paint.
    std::function<void(QPainter&)> OnPaintOver;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void SetKeyboardUsed(bool used);
    // Over the picture, never into it: what the image shows stays the map.
    void PaintFocus(QPainter& p) const;

    const tarvelin::Bitmap* picture_ = nullptr;
    double ratio_ = 1;
    int cursorNumber_ = 0;
    int wheelAngle_ = 0;  // eighths of a degree not yet turned into a step
    bool keyboardUsed_ = false;
    bool middleMarked_ = false;
};
