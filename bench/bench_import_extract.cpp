// The whole import of a real extract, Liechtenstein's (about 9,000
// buildings), as tarvelin-import runs it: read, classify, place, name, lay
// out, write and load back. The extract is found through TARVELIN_SHARED_DIR;
// without it the benchmark says so and measures nothing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;

void BM_ImportExtract(benchmark::State& state) {
    const char* shared = std::getenv("TARVELIN_SHARED_DIR");
    const fs::path input =
        fs::path(shared ? shared : "") / "osm" / "li_liechtenstein_valhalla.osm.pbf";
    if (!shared || !fs::exists(input)) {
        state.SkipWithError("TARVELIN_SHARED_DIR/osm/li_liechtenstein_valhalla.osm.pbf is missing");
        return;
    }
    const fs::path out =
        fs::temp_directory_path() / ("tarvelin-bench-import-" + std::to_string(::getpid()));
    ImportOptions options;
    options.input = input.string();
    options.outDir = out.string();
    size_t buildings = 0;
    for (auto _ : state) buildings = ImportOsm(options).buildings;
    state.counters["buildings"] = static_cast<double>(buildings);
    fs::remove_all(out);
}

}  // namespace

BENCHMARK(BM_ImportExtract)->Unit(benchmark::kMillisecond)->MinTime(2);
