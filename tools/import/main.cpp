// tarvelin-import INPUT OUT_DIR [--bbox MINLON,MINLAT,MAXLON,MAXLAT]
// Turns an OpenStreetMap extract (.osm, .osm.gz, .osm.bz2, .osm.pbf) into
// the viewer's data folder. Exits with 0 on success, 1 on a failure (one
// line on stderr), 2 on a wrong command line.

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/import/OsmImport.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tarvelin-import INPUT OUT_DIR [--bbox MINLON,MINLAT,MAXLON,MAXLAT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ImportOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bbox" && i + 1 < argc) {
            std::array<double, 4> b;
            // Its range is checked with the reasons by the import itself.
            if (std::sscanf(argv[++i], "%lf,%lf,%lf,%lf", &b[0], &b[1], &b[2], &b[3]) != 4)
                return Usage();
            options.bbox = b;
        } else if (!a.empty() && a[0] != '-' && options.input.empty()) {
            options.input = a;
        } else if (!a.empty() && a[0] != '-' && options.outDir.empty()) {
            options.outDir = a;
        } else {
            return Usage();
        }
    }
    if (options.input.empty() || options.outDir.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    auto progress = [&](double fraction) {
        // A bar only for inputs that take more than a second.
        if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return;
        const int filled = static_cast<int>(fraction * 40);
        std::fprintf(stderr, "\rreading [%s%s] %3d%%", std::string(filled, '#').c_str(),
                     std::string(40 - filled, ' ').c_str(), static_cast<int>(fraction * 100));
        shown = true;
    };
    try {
        const ImportSummary s = ImportOsm(options, progress);
        if (shown) std::fprintf(stderr, "\n");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %.0f x %.0f m in %.2f s\n", options.outDir.c_str(), s.width, s.height,
                    seconds);
        std::printf("  buildings: %zu (%zu with an address, %zu of them from an address point)\n",
                    s.buildings, s.addressedBuildings, s.addressesFromNodes);
        std::printf("  roads: %zu (%zu named); areas: %zu\n", s.roads, s.namedRoads, s.areas);
        std::printf("  labels: %zu house numbers, %zu street names\n", s.numberLabels,
                    s.streetLabels);
        std::printf("  characters transliterated: %zu; could not be encoded: %zu\n",
                    s.transliterated, s.unencodable);
        for (const auto& [reason, count] : s.skipped)
            std::printf("  skipped: %zu %s\n", count, reason.c_str());
        if (!s.warning.empty())
            std::fprintf(stderr, "tarvelin-import: warning: %s\n", s.warning.c_str());
    } catch (const std::exception& e) {
        if (shown) std::fprintf(stderr, "\n");
        std::fprintf(stderr, "tarvelin-import: %s\n", e.what());
        return 1;
    }
    return 0;
}
