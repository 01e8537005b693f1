// Test main for suites of the program's windows: the application object on
// the offscreen platform, without the desktop's own Qt settings, and a
// settings store in a temporary folder.

#include <gtest/gtest.h>

#include "tests/support/DesktopSettings.h"
#include "tests/support/IsolatedSettings.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    DropDesktopQtSettings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TARVELIN_TEST_SCALE_FACTOR
    // Logical pixels to device pixels, for every screen: read when the application starts.
    qputenv("QT_SCALE_FACTOR", TARVELIN_TEST_SCALE_FACTOR);
#endif
#ifdef TARVELIN_TEST_FONT_DPI
    // The system's text set larger, the screen's pixels as they are.
    qputenv("QT_FONT_DPI", TARVELIN_TEST_FONT_DPI);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#endif
    IsolatedSettings settings;
    TownApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
