#include "ui/ViewAutosave.h"

#include <cstdio>

#include "model/TownVars.h"
#include "platform/SettingsStore.h"
#include "render/View.h"

ViewAutosave::ViewAutosave(std::function<void()> store, std::chrono::milliseconds delay)
    : store_(std::move(store)), noticed_(Current()) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    QObject::connect(&timer_, &QTimer::timeout, [this] { store_(); });
}

ViewAutosave::View ViewAutosave::Current() { return {Scale, GlobalOffX, GlobalOffY}; }

void ViewAutosave::Notice() {
    const View now = Current();
    if (now == noticed_) return;
    noticed_ = now;
    timer_.start();
}

void StoreView() {
    SettingsStore store("Town/Map");
    static bool reported = false;
    if (!SaveView(store, RegionalDecimalSeparator()) && !reported) {
        reported = true;
        fprintf(stderr, "Tarvelin: the view could not be saved to %s\n",
                qPrintable(store.Location()));
    }
}
