// Building the street and house directories of the 200,000-building city,
// beside the way that scans the whole list before each addition.

#include <benchmark/benchmark.h>

#include "bench/BenchCity.h"
#include "model/MapLoader.h"
#include "search/Directory.h"

namespace {

const TownMap& City() {
    static const MapLoad load = LoadMap(BenchCityFolder(200000), nullptr);
    return load.Map;
}

// What start-up builds: the street directory, and the houses of its first entry.
void BM_Directories(benchmark::State& state) {
    const TownMap& map = City();
    size_t streets = 0, houses = 0;
    for (auto _ : state) {
        const auto s = StreetEntries(map);
        const auto h = HouseEntries(map, s.front());
        streets = s.size();
        houses = h.size();
    }
    state.counters["streets"] = static_cast<double>(streets);
    state.counters["houses"] = static_cast<double>(houses);
    state.counters["names"] = static_cast<double>(map.Layer(LayerRole::Homes).Names.size() +
                                                  map.Layer(LayerRole::Roads).Names.size());
}
BENCHMARK(BM_Directories)->Unit(benchmark::kMillisecond);

// The same entries sorted as the lists show them.
void BM_SortStreetsForDisplay(benchmark::State& state) {
    const auto s = StreetEntries(City());
    for (auto _ : state) benchmark::DoNotOptimize(SortedForDisplay(s));
    state.counters["streets"] = static_cast<double>(s.size());
}
BENCHMARK(BM_SortStreetsForDisplay)->Unit(benchmark::kMillisecond);

// The street directory of the first N building names, each entry added only
// after scanning the list for an equal one.
void BM_QuadraticStreetDirectory(benchmark::State& state) {
    const auto& names = City().Layer(LayerRole::Homes).Names;
    const size_t n = std::min(names.size(), static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> list;
        for (size_t i = 0; i < n; ++i) {
            const std::string_view name = names[i];
            if (name.empty() || name.front() == ' ' || name.back() == '"' || name.back() == ' ')
                continue;
            const size_t blank = name.rfind(' ');
            const std::string entry = std::string(name.substr(0, blank)) + " \xD3\xEB\xE8\xF6\xE0";
            if (!ListHasItem(list, entry)) list.push_back(entry);
        }
        // The house directory of one street, scanning its own list likewise.
        std::vector<std::string> houses;
        const std::string p = list.front().substr(0, list.front().find(' ') + 1);
        for (size_t i = 0; i < n; ++i) {
            const std::string_view name = names[i];
            if (name.find(p) == std::string::npos || name.front() == ' ') continue;
            std::string h(name.substr(name.rfind(' ') + 1));
            if (!ListHasItem(houses, h)) houses.push_back(h);
        }
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_QuadraticStreetDirectory)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
