#pragma once

// A desktop's own Qt settings (a scale factor, a font DPI, a style or a
// platform theme) change what the tests draw and measure. The test programs
// drop them before their application starts, for themselves and for the
// programs they run; tests/e2e/e2e_setup.sh does the same for the viewer.

#include <QtGlobal>

inline void DropDesktopQtSettings() {
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI",
          "QT_FONT_DPI", "QT_DEVICE_PIXEL_RATIO", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
}
