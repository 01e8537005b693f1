// tarvelin-inspect DIR
// Loads the five layers from DIR as the viewer does and prints a JSON summary.

#include <cstdio>
#include <string>

#include "model/MapLoader.h"
#include "tools/inspect/Inspect.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: tarvelin-inspect DIR\n");
        return 2;
    }
    const MapLoadReport report = LoadMap(argv[1], nullptr);
    std::printf("%s\n", MapSummaryJson(report).c_str());
    return 0;
}
