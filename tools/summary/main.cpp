// tarvelin-inspect DIR                                       JSON summary of the map
// tarvelin-inspect DIR --streets                             street entries, one a line
// tarvelin-inspect DIR --houses "STREET"                     that street's house entries
// tarvelin-inspect DIR --find-building "STREET" "HOUSE" --size WxH
// tarvelin-inspect DIR --find-street "STREET" --size WxH     the view a find sets, as JSON
// Loads the five layers from DIR as the viewer does. Text is UTF-8.

#include <cstdio>
#include <string>

#include "model/MapLoader.h"
#include "tools/common/GuardedMain.h"
#include "tools/summary/MapSummary.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: tarvelin-inspect DIR [--streets | --houses STREET |\n"
        "       --find-building STREET HOUSE --size WxH | --find-street STREET --size WxH]\n");
    return 2;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 20000 &&
           h <= 20000;
}

int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    return GuardedMain("tarvelin-inspect", [&] { return Run(argc, argv); });
}

namespace {

int Run(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return Usage();
    const std::string dir = argv[1];
    const std::string mode = argc > 2 ? argv[2] : "";
    int w = 0, h = 0;
    auto sized = [&](int at) {
        return argc == at + 2 && std::string(argv[at]) == "--size" && ParseSize(argv[at + 1], w, h);
    };
    if (!mode.empty() && mode != "--streets" && mode != "--houses" && mode != "--find-building" &&
        mode != "--find-street")
        return Usage();
    if ((mode == "--streets" && argc != 3) || (mode == "--houses" && argc != 4) ||
        (mode == "--find-building" && !(argc >= 5 && sized(5))) ||
        (mode == "--find-street" && !(argc >= 4 && sized(4))))
        return Usage();
    const MapLoad load = LoadMap(dir, nullptr);
    const TownMap& map = load.Map;
    const MapLoadReport& report = load.Report;
    // The output is written all the same; a map that did not load cleanly
    // is a failure for whoever scripts this.
    const int status = report.LoadError || !report.DataCheckMessages.empty() ? 1 : 0;
    if (mode.empty()) {
        std::printf("%s\n", MapSummaryJson(map, report).c_str());
        return status;
    }
    if (report.LoadError) std::fprintf(stderr, "tarvelin-inspect: %s\n", report.LoadError->c_str());
    if (mode == "--streets") {
        for (const std::string& line : StreetLines(map)) std::printf("%s\n", line.c_str());
    } else if (mode == "--houses") {
        for (const std::string& line : HouseLines(map, argv[3])) std::printf("%s\n", line.c_str());
    } else if (mode == "--find-building") {
        std::printf("%s\n", FindBuildingJson(map, argv[3], argv[4], QSize(w, h)).c_str());
    } else {
        std::printf("%s\n", FindStreetJson(map, argv[3], QSize(w, h)).c_str());
    }
    return status;
}

}  // namespace
