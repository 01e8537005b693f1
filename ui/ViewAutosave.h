#pragma once

// Keeps the view in the settings store while the program runs, not only at
// its close, so that a crash or a kill does not lose it.

#include <QTimer>
#include <chrono>
#include <functional>

// Stores the view once it has stood still for the delay: a pan, or a run of
// zoom clicks, writes once, a delay after its last change, and the store is
// written at most once per delay.
class ViewAutosave {
  public:
    // `store` writes the view.
    explicit ViewAutosave(std::function<void()> store,
                          std::chrono::milliseconds delay = std::chrono::seconds(1));

    std::chrono::milliseconds Delay() const { return timer_.intervalAsDuration(); }
    void SetDelay(std::chrono::milliseconds delay) { timer_.setInterval(delay); }

    // To be told of each change of the view (the display reports them): the
    // store waits the delay afresh.
    void ViewChanged() { timer_.start(); }
    // A changed view waits to be stored.
    bool Pending() const { return timer_.isActive(); }

  private:
    std::function<void()> store_;
    QTimer timer_;
};
