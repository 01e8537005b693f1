// tarvelin-gen OUT_DIR [--seed N] [--buildings N]
// Writes the five layers of a synthetic city into OUT_DIR.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/gen/CityGenerator.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tarvelin-gen OUT_DIR [--seed N] [--buildings N]\n");
    return 2;
}

bool ParseNumber(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno || end == text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    CityOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long long v;
        if (arg == "--seed" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 0, 1LL << 62, v)) return Usage();
            options.seed = static_cast<uint64_t>(v);
        } else if (arg == "--buildings" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 1, 5'000'000, v)) return Usage();
            options.buildings = static_cast<int>(v);
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();
    try {
        const CityStats s = WriteCity(options, out);
        std::fprintf(stderr,
                     "tarvelin-gen: %s: %d x %d blocks, %d buildings (%d addressed), %d streets, "
                     "%d road segments, %d areas, %d number and %d street labels\n",
                     out.c_str(), s.columns, s.rows, s.buildings, s.addressedBuildings, s.streets,
                     s.roadSegments, s.basisPolygons, s.numberLabels, s.streetLabels);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvelin-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
