// The street and house directories of generated cities of 10,000, 200,000
// and 1,000,000 buildings, beside ways that cost more: one scan of all names
// per street, and one scan of the whole list before each addition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

#include "bench/BenchCity.h"
#include "model/MapLoader.h"
#include "search/Directories.h"
#include "search/Directory.h"
#include "tests/support/StreetByStreet.h"

using namespace tarvelin;

namespace {

const TownMap& City(int64_t buildings) {
    static std::map<int64_t, MapLoad> loads;
    auto it = loads.find(buildings);
    if (it == loads.end())
        it =
            loads.emplace(buildings, LoadMap(BenchCityFolder(static_cast<int>(buildings)), nullptr))
                .first;
    return it->second.Map;
}

void NameCounters(benchmark::State& state, const TownMap& map) {
    state.counters["names"] = static_cast<double>(map.Layer(LayerRole::Homes).Names.size() +
                                                  map.Layer(LayerRole::Roads).Names.size());
}

// What the window and the address matcher need after a load: every street
// and every street's houses, sorted for display.
void BM_Directories(benchmark::State& state) {
    const TownMap& map = City(state.range(0));
    size_t streets = 0, houses = 0;
    for (auto _ : state) {
        const Directories d = BuildDirectories(map);
        streets = d.streets.size();
        houses = 0;
        for (const auto& run : d.houseRuns) houses += run.end - run.begin;
        benchmark::DoNotOptimize(houses);
    }
    state.counters["streets"] = static_cast<double>(streets);
    state.counters["houses"] = static_cast<double>(houses);
    NameCounters(state, map);
}
BENCHMARK(BM_Directories)->Arg(10000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same, one street at a time: a scan of all building names per street.
void BM_DirectoriesStreetByStreet(benchmark::State& state) {
    const TownMap& map = City(state.range(0));
    for (auto _ : state) {
        const auto streets = SortedStreets(StreetEntries(map), map.Naming());
        size_t houses = 0;
        for (const auto& s : streets)
            houses += SortedForDisplay(HouseEntries(map, s), map.Encoding()).size();
        benchmark::DoNotOptimize(houses);
    }
    NameCounters(state, map);
}
BENCHMARK(BM_DirectoriesStreetByStreet)->Arg(10000)->Unit(benchmark::kMillisecond);

// The street entries sorted as the list shows them.
void BM_SortStreetsForDisplay(benchmark::State& state) {
    const auto s = StreetEntries(City(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SortedStreets(s, MapNaming{}));
    state.counters["streets"] = static_cast<double>(s.size());
}
BENCHMARK(BM_SortStreetsForDisplay)->Arg(200000)->Unit(benchmark::kMillisecond);

// The street directory of the first N building names of the 200,000-building
// city, each entry added only after scanning the list for an equal one.
void BM_QuadraticStreetDirectory(benchmark::State& state) {
    const auto& names = City(200000).Layer(LayerRole::Homes).Names;
    const size_t n = std::min(names.size(), static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> list;
        for (size_t i = 0; i < n; ++i) {
            const std::string_view name = names[i];
            if (name.empty() || name.front() == ' ' || name.back() == '"' || name.back() == ' ')
                continue;
            const size_t blank = name.rfind(' ');
            const std::string entry = std::string(name.substr(0, blank)) + " \xD3\xEB\xE8\xF6\xE0";
            if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
        }
        // The house directory of one street, scanning its own list likewise.
        std::vector<std::string> houses;
        const std::string p = list.front().substr(0, list.front().find(' ') + 1);
        for (size_t i = 0; i < n; ++i) {
            const std::string_view name = names[i];
            if (name.find(p) == std::string::npos || name.front() == ' ') continue;
            std::string h(name.substr(name.rfind(' ') + 1));
            if (std::find(houses.begin(), houses.end(), h) == houses.end()) houses.push_back(h);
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
