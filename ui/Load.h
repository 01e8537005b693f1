#pragma once

// The tool form: holds the toolbar's and the About button's pictures and the
// edge-scroll timer. It is never seen; its showing shows the main window.

#include <QIcon>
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

    // The pictures at the device pixel ratio of the form's screen, which is
    // the main window's: 45 x 45 logical pixels each.
    std::vector<QImage> ImageList1;  // the eight toolbar pictures
    std::vector<QImage> ImageList2;  // the About button's picture
    QTimer* Timer1;

    // Toolbar picture i as an icon: at one to one and at the screen's ratio,
    // so that it is drawn sharp on either.
    QIcon ToolbarIcon(int index) const;

    std::function<void()> ShowMainWindow;
    std::function<void()> OnEdgeScrollTick;
};
