#include "ui/ViewAutosave.h"

ViewAutosave::ViewAutosave(std::function<View()> current, std::function<void()> store,
                           std::chrono::milliseconds delay)
    : current_(std::move(current)), store_(std::move(store)), noticed_(current_()) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    QObject::connect(&timer_, &QTimer::timeout, [this] { store_(); });
}

void ViewAutosave::Notice() {
    const View now = current_();
    if (now == noticed_) return;
    noticed_ = now;
    timer_.start();
}
