// Test main for suites that draw: a GUI application on the offscreen
// platform, without the desktop's own Qt settings, and a settings store in a
// temporary folder, never the user's.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "tests/support/DesktopSettings.h"
#include "tests/support/IsolatedSettings.h"

int main(int argc, char** argv) {
    DropDesktopQtSettings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolatedSettings settings;
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
