// Loading the generated cities as the viewer loads them (the layers at once,
// on a pool of helpers for the machine's cores) and one layer after the
// other, beside the bare cost of reading the same files and summing their
// floats on one thread (the limit a loader of one thread has to pay).

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "bench/BenchCity.h"
#include "bench/ProcessUsage.h"
#include "model/LoadLayer.h"
#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/WorkerPool.h"

using namespace tarvelin;

namespace {

void LoadMapWith(benchmark::State& state, const StartJob& start) {
    const auto& folder = BenchCityFolder(static_cast<int>(state.range(0)));
    size_t figures = 0;
    const ProcessUsage usage = ProcessUsage::Now();
    for (auto _ : state) {
        auto load = std::make_unique<MapLoad>(LoadMap(folder, nullptr, start));
        if (!load->Report.LoadedCleanly()) state.SkipWithError("load failed");
        figures = 0;
        for (const auto& l : load->Map.Layers()) figures += l->Figures.size();
        state.PauseTiming();  // freeing belongs to shutdown, not to the load
        load.reset();
        state.ResumeTiming();
    }
    SetUsageCounters(state, usage);
    state.counters["figures"] = static_cast<double>(figures);
}

void BM_LoadMap(benchmark::State& state) {
    static WorkerPool pool(WorkerPool::DefaultThreads());
    LoadMapWith(state, JobsOn(pool));
}
void BM_LoadMapOneThread(benchmark::State& state) { LoadMapWith(state, {}); }
BENCHMARK(BM_LoadMapOneThread)
    ->Arg(10000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMap)->Arg(10000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Reads all ten files whole and sums every float of the geometry files and
// every byte of the names files: what a load cannot do without.
void BM_BareReadAndSum(benchmark::State& state) {
    const auto& folder = BenchCityFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        uint64_t bytes = 0;
        for (const auto& name : LayerNames) {
            const auto lyr = ReadWholeFile(GeometryFilePath(folder, name));
            for (size_t i = 0; i + 4 <= lyr.size(); i += 4) {
                float v;
                std::memcpy(&v, lyr.data() + i, 4);
                sum += v;
            }
            const auto ppy = ReadWholeFile(NamesFilePath(folder, name));
            for (uint8_t b : ppy) bytes += b;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BareReadAndSum)->Arg(10000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
