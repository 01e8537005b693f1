/*
 * Stores the view through a single-shot timer that each reported change starts afresh.
 */
#include "ui/ViewAutosave.h"

ViewAutosave::ViewAutosave(std::function<void()> store, std::chrono::milliseconds delay)
    : store_(std::move(store)) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    QObject::connect(&timer_, &QTimer::timeout, [this] { store_(); });
}
