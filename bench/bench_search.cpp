// The address matcher on the 200,000-building city: building it from the
// street and house lists, and answering typed text the ways people type it.
// Run: build/bin/tarvelin-bench-search (takes Google Benchmark's flags).

#include <benchmark/benchmark.h>

#include <QString>

#include "bench/BenchCity.h"
#include "model/MapLoader.h"
#include "search/AddressMatcher.h"
#include "search/Directories.h"
#include "search/MapLists.h"

using namespace tarvelin;

namespace {

using search::AddressMatcher;

const TownMap& City() {
    static const MapLoad load = LoadMap(BenchCityFolder(200000), nullptr);
    return load.Map;
}

const Directories& CityDirectories() {
    static const Directories directories = BuildDirectories(City());
    return directories;
}

// The matcher as the window makes it, from the directories.
const AddressMatcher& Matcher() {
    static const std::unique_ptr<AddressMatcher> matcher = MakeAddressMatcher(CityDirectories());
    return *matcher;
}

// What a load does once after the directories: the matcher read from them
// street by street, as the window makes it. Freeing it is not timed.
void BM_Build(benchmark::State& state) {
    const Directories& directories = CityDirectories();
    size_t houses = 0;
    for (size_t s = 0; s < directories.streets.size(); ++s)
        houses += directories.HousesAt(s).size();
    for (auto _ : state) {
        auto matcher = MakeAddressMatcher(directories);
        benchmark::DoNotOptimize(matcher.get());
        state.PauseTiming();
        matcher.reset();
        state.ResumeTiming();
    }
    state.counters["streets"] = static_cast<double>(directories.streets.size());
    state.counters["houses"] = static_cast<double>(houses);
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// All a load makes for the lists and the address search: the directories in
// one pass, and the matcher over them.
void BM_DirectoriesAndMatcher(benchmark::State& state) {
    for (auto _ : state) {
        const MapLists lists = BuildMapLists(City());
        benchmark::DoNotOptimize(lists.matcher.get());
    }
}
BENCHMARK(BM_DirectoriesAndMatcher)->Unit(benchmark::kMillisecond);

// One keystroke's query.
void BM_Find(benchmark::State& state, const char* typed) {
    const AddressMatcher& matcher = Matcher();
    const QString text = QString::fromUtf8(typed);
    size_t found = 0;
    for (auto _ : state) {
        const auto matches = matcher.Find(text);
        found = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_Find, name_and_number, "садовая 12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, kind_comma, "ул. Садовая, 12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, prospect, "пр-т Мира 5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, number_first, "12 садовая")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, typo, "садвая 12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, name_begun, "сад")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, number_begun, "садовая 1")->Unit(benchmark::kMicrosecond);
// The widest keystrokes: one letter, then one letter and one digit, and a
// number no house has, which leaves nothing to stop the search early.
BENCHMARK_CAPTURE(BM_Find, one_letter, "с")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, letter_and_digit, "с 1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, letter_and_no_house, "с 99999")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, miss, "несуществующая 5")->Unit(benchmark::kMicrosecond);
// Typed in Latin letters: found through the names' Latin readings, and the
// widest of them, one Latin letter.
BENCHMARK_CAPTURE(BM_Find, latin_name_and_number, "sadovaya 12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, latin_one_letter, "s")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, latin_letter_and_digit, "s 1")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
