#pragma once

// Keeps the view in the settings store while the program runs, not only at
// its close, so that a crash or a kill does not lose it.

#include <QTimer>
#include <chrono>
#include <functional>

#include "render/View.h"

// Stores the view once it has stood still for the delay: a pan, or a run of
// zoom clicks, writes once, a delay after its last change, and the store is
// written at most once per delay.
class ViewAutosave {
  public:
    // `current` tells the view; `store` writes it.
    ViewAutosave(std::function<View()> current, std::function<void()> store,
                 std::chrono::milliseconds delay = std::chrono::seconds(1));

    std::chrono::milliseconds Delay() const { return timer_.intervalAsDuration(); }
    void SetDelay(std::chrono::milliseconds delay) { timer_.setInterval(delay); }

    // To be called whenever the view may have changed (each time it is shown):
    // a view unlike the one last noticed waits the delay afresh.
    void Notice();
    // A changed view waits to be stored.
    bool Pending() const { return timer_.isActive(); }

  private:
    std::function<View()> current_;
    std::function<void()> store_;
    QTimer timer_;
    View noticed_;
};
