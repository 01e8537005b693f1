// The town map viewer. It takes no arguments and reads the map from the
// folder "Tarvelin" beside the program.

#include "ui/Application.h"

int main(int argc, char** argv) {
    TownApplication app(argc, argv);
    return RunProgram(app);
}
