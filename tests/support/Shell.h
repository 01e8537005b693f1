#pragma once

// The three lasting forms, set up as start-up sets them up, on a map built
// for the test; with the map image resized to a chosen size.

#include <QSettings>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/SettingsStore.h"
#include "render/StoredView.h"
#include "ui/About.h"
#include "ui/Load.h"
#include "ui/Main.h"

namespace fixture {

struct Shell {
    // The window on `map`. With `start`, the view a previous run stored: the
    // window opens on it, as start-up opens on the stored view.
    explicit Shell(std::shared_ptr<const tarvelin::TownMap> map,
                   std::optional<tarvelin::View> start = {}) {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
        if (start) {
            tarvelin::SettingsStore store("Town/Map");
            tarvelin::SaveView(store, *start, tarvelin::RegionalDecimalSeparator());
        }
        form.InitMainWindow(std::move(map));
        form.show();
    }
    // Gives the map image exactly this size (the window is 2 wider and 59 higher).
    void SetImageSize(int w, int h) {
        form.setWindowState(Qt::WindowNoState);
        form.resize(w + 2, h + 59);
        QCoreApplication::processEvents();
        form.FormResize();
    }
    const tarvelin::View& CurrentView() const { return form.Display().CurrentView(); }

    TLoader loader;
    TForm2 about;
    TForm1 form{loader, about};
};

}  // namespace fixture
