// The town map viewer: "townmap [FOLDER]" shows the map of FOLDER, by
// default of the folder "Tarvelin" beside the program.

#include <QLocale>
#include <cstdio>

#include "platform/FreeMemory.h"
#include "platform/NativePath.h"
#include "ui/Application.h"
#include "ui/CommandLine.h"
#include "ui/InterfaceLanguage.h"

using namespace tarvelin;

int main(int argc, char** argv) {
    UseSteadyHeapThresholds();
    // Before the application object: help and version need no display.
    const ViewerArguments parsed = ParseViewerArguments(ArgumentTexts(argc, argv));
    if (parsed.ExitStatus) {
        std::fputs(parsed.Output.toLocal8Bit().constData(), stdout);
        std::fputs(parsed.Error.toLocal8Bit().constData(), stderr);
        return *parsed.ExitStatus;
    }
    const QDir translations = ProgramTranslations();
    TimeLocaleFollowsLanguage(translations);  // before anything else reads the locale
    TownApplication app(argc, argv);
    // The user's languages, as LANGUAGE, LC_ALL, LC_MESSAGES and LANG give them.
    const InterfaceLanguage language(
        ChooseInterfaceLanguage(QLocale::system().uiLanguages(), translations), translations);
    ProgramOptions options;
    options.dataFolder = parsed.DataFolder;
    return RunProgram(app, options);
}
