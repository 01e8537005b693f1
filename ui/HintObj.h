#pragma once

// The balloon that shows the name of a clicked road or building: a light-blue
// rounded body with a tail whose tip touches the point, a black outline and
// the text. It opens where the screen has room, moves the pointer
// into itself and closes once the pointer leaves it. A second line, when
// the text has one, goes under the first.

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "platform/Colors.h"

inline constexpr tarvelin::TColor kBalloonColor = 15786668;  // red 172, green 226, blue 240

// The balloon's measures below are those at the default font size; at a
// larger one (`scale`, FontScale) the balloon grows with its text.

// 2 below and right of the point, 3 above and right, 4 below and left, 6 above and left.
int BalloonPlacement(QPoint point, QSize screen, double scale = 1);

// The window rectangle (screen pixels, before the 4 pixels the activation
// adds below) and the tail triangle (window pixels) for a placement, for a
// window of that size.
QRect BalloonRect(int placement, QPoint point, double scale = 1);
QPolygon BalloonTail(int placement, QSize window, double scale = 1);

class TMyHint : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TMyHint)

  public:
    explicit TMyHint(QWidget* owner);
    ~TMyHint() override;

    // Shows the balloon for the screen point (rect.left, rect.top).
    void ActivateHint(const QRect& rect, const QString& text);
    // Removes the shape and hides the window; the object stays for the next activation.
    void ReleaseBalloon();
    void FreeRegions();
    // The close test, every 300 ms while shown.
    void CloseTimerTick();
    // What the balloon's canvas reads at a client point: the window colour on
    // the body and tail, black on the outline and the text, no colour outside.
    // At more device pixels to the pixel it reads the one at the point's centre.
    tarvelin::TColor ColorAt(QPoint client) const;
    // Whether the pointer at this client point closes the balloon.
    bool ClosesAt(QPoint client) const;
    // The balloon as it is painted at `ratio` device pixels to the pixel,
    // carrying that ratio: the body colour, the outline one logical pixel
    // thick rounded to whole device pixels (1 at 1.25, 2 at 1.5 and 2), as
    // thick on the tail's slant and round the corners as on the straight
    // edges, and the text. The shapes stay in logical pixels.
    QImage Picture(qreal ratio) const;

    QRegion BalloonRegion;
    QRegion FrameRegion;
    QFont BalloonFont;
    QString BalloonText;
    QTimer* CloseTimer;
    int Placement = 2;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int Scaled(int length) const;

    double scale_;  // the system font's size: the balloon grows with its font
    // The hint window's own activation: the rectangle as bounds, kept on the
    // desktop, shown on top without taking the focus.
    void ShowAt(QRect rect);
};
