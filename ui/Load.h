#pragma once

// The tool form: holds the toolbar's and the About button's pictures and the
// edge-scroll timer. It is never seen; its showing shows the main window.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class TLoader : public QWidget {
  public:
    explicit TLoader(QWidget* parent = nullptr);

    // Top 0, then left -200: the whole form lies off the screen.
    void FormCreate();
    // Shows the main window. The form itself is never mapped: a window
    // manager could pull a window at a negative position into view.
    void FormShow();
    // One edge-scroll step, every 25 ms while enabled.
    void Timer1Timer();

    std::vector<QImage> ImageList1;  // the eight toolbar pictures, 45 x 45
    std::vector<QImage> ImageList2;  // the About button's picture, 45 x 45
    QTimer* Timer1;

    std::function<void()> ShowMainWindow;
    std::function<void()> OnEdgeScrollTick;
};
