#pragma once

// The three lasting forms, set up as start-up sets them up, on whatever map
// is loaded; with the map image resized to a chosen size.

#include <QSettings>
#include <QTest>

#include "ui/About.h"
#include "ui/Load.h"
#include "ui/Main.h"

namespace fixture {

struct Shell {
    Shell() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
        form.InitMainWindow();
        form.show();
    }
    // Gives the map image exactly this size (the window is 2 wider and 59 higher).
    void SetImageSize(int w, int h) {
        form.setWindowState(Qt::WindowNoState);
        form.resize(w + 2, h + 59);
        QCoreApplication::processEvents();
        form.FormResize();
    }

    TLoader loader;
    TForm2 about;
    TForm1 form{loader, about};
};

}  // namespace fixture
