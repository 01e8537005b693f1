// The town map viewer: "townmap [FOLDER]" shows the map of FOLDER, by
// default of the folder "Tarvelin" beside the program.

#include <cstdio>

#include "platform/FreeMemory.h"
#include "ui/Application.h"
#include "ui/CommandLine.h"

int main(int argc, char** argv) {
    UseSteadyHeapThresholds();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Before the application object: help and version need no display.
    const ViewerArguments parsed = ParseViewerArguments(arguments);
    if (parsed.ExitStatus) {
        std::fputs(parsed.Output.toLocal8Bit().constData(), stdout);
        std::fputs(parsed.Error.toLocal8Bit().constData(), stderr);
        return *parsed.ExitStatus;
    }
    TownApplication app(argc, argv);
    ProgramOptions options;
    options.dataFolder = parsed.DataFolder;
    return RunProgram(app, options);
}
