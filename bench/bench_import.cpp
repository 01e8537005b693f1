// Matching address points to buildings in the import: the grid of the
// buildings' boxes on towns of up to 100,000 buildings and address points,
// beside the scan of every point for every building on smaller towns. The
// reported complexity shows the grid linear and the scan quadratic.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "tools/import/AddressMatch.h"

namespace {

struct Town {
    std::vector<std::vector<MapXY>> houses;
    std::vector<std::span<const MapXY>> outlines;
    std::vector<MapXY> points;
};

// `n` houses of about 15 x 12 m on plots 25 m apart, a square town, and one
// address point in each house, listed in an order unrelated to the map's.
Town MakeTown(size_t n) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> jitter(-2, 2);
    const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    Town town;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i % side) * 25 + jitter(random);
        const size_t row = i / side;
        const double y = static_cast<double>(row) * 25 + jitter(random);
        town.houses.push_back({{x, y}, {x + 15, y}, {x + 15, y + 12}, {x, y + 12}});
        town.points.push_back({x + 7 + jitter(random), y + 6 + jitter(random)});
    }
    std::shuffle(town.points.begin(), town.points.end(), random);
    town.outlines.assign(town.houses.begin(), town.houses.end());
    return town;
}

template <auto Match>
void BM_Match(benchmark::State& state) {
    const Town town = MakeTown(static_cast<size_t>(state.range(0)));
    size_t matched = 0;
    for (auto _ : state) {
        const std::vector<ptrdiff_t> first = Match(town.outlines, town.points);
        matched = static_cast<size_t>(
            std::count_if(first.begin(), first.end(), [](ptrdiff_t i) { return i >= 0; }));
        benchmark::DoNotOptimize(first.data());
    }
    state.counters["matched"] = static_cast<double>(matched);
    state.SetComplexityN(state.range(0));
}

void BM_MatchByGrid(benchmark::State& state) { BM_Match<osmimport::FirstPointInside>(state); }
void BM_MatchByScan(benchmark::State& state) { BM_Match<osmimport::FirstPointInsideByScan>(state); }

}  // namespace

BENCHMARK(BM_MatchByGrid)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MatchByScan)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

BENCHMARK_MAIN();
