// The places on the 200,000-building city with 5,000 places: a street-level
// render with them and without them (arg 1), as the viewer renders; their
// drawing alone; and the address field's keystrokes, addresses and places
// together, the ways people type for places and the widest ones.
//
// Run: build/bin/tarvelin-bench-places; to compare the renders in one run,
// alternating: --benchmark_filter=StreetLevel --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>

#include "bench/BenchCity.h"
#include "model/MapLoader.h"
#include "render/MapDisplay.h"
#include "render/PlaceRender.h"
#include "search/MapLists.h"
#include "search/MapSearch.h"

using namespace tarvelin;

namespace {

constexpr QSize kImage(1920, 1080);
constexpr int kBuildings = 200000, kPlaces = 5000;

// The city with its places (true) or the same city with its places left out.
std::shared_ptr<const TownMap> City(bool withPlaces) {
    static std::shared_ptr<const TownMap> cities[2];
    auto& city = cities[withPlaces];
    if (!city) {
        MapLoad load = LoadMap(BenchCityFolder(kBuildings, kPlaces), nullptr);
        if (!withPlaces) load.Map.SetPlaces(std::make_unique<PlaceLayer>());
        city = std::make_shared<const TownMap>(std::move(load.Map));
    }
    return city;
}

// A display of the city at street level: Scale 1, the image on the map's centre.
MapDisplay& StreetLevel(bool withPlaces) {
    static std::unique_ptr<MapDisplay> displays[2];
    auto& d = displays[withPlaces];
    if (!d) {
        d = std::make_unique<MapDisplay>();
        d->SetMap(City(withPlaces));
        d->SetImageSize(kImage);
        d->SetUpBuffers(32, kImage, 96);
        const TownMap& map = d->Map();
        const double cx = map.MapMaxX / 2.0, cy = map.MapMaxY / 2.0;
        d->SetView(ClampView({1, static_cast<int32_t>(std::lround(cx - kImage.width() / 2.0)),
                              static_cast<int32_t>(std::lround(cy - kImage.height() / 2.0))},
                             map, kImage));
    }
    return *d;
}

// The whole render, the five layers on every core and then the places.
void BM_StreetLevelRender(benchmark::State& state) {
    MapDisplay& d = StreetLevel(state.range(0) != 0);
    for (auto _ : state) d.RenderMap();
    state.counters["figures"] = static_cast<double>(d.DrawnFigures().size());
    state.counters["places"] = static_cast<double>(d.DrawnPlaces().size());
}
BENCHMARK(BM_StreetLevelRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same on one thread, the machine's load aside: the five layers through
// the index, then the places.
void BM_StreetLevelRenderOneThread(benchmark::State& state) {
    const bool withPlaces = state.range(0) != 0;
    MapDisplay& d = StreetLevel(withPlaces);
    static const FigureIndex index(*City(true));
    Bitmap buffer(d.BufferSize().width(), d.BufferSize().height(), d.Style().Format);
    PlaceLooks looks;
    for (auto _ : state) {
        RenderMap(d.Map(), d.CurrentView(), d.Style(), buffer, &index);
        if (withPlaces) DrawPlaces(d.Map().Places(), d.CurrentView(), d.Style(), buffer, &looks);
    }
}
BENCHMARK(BM_StreetLevelRenderOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The places alone, drawn over a rendered map as the display draws them,
// their symbols' pictures kept from one render to the next.
void BM_DrawPlaces(benchmark::State& state) {
    MapDisplay& d = StreetLevel(true);
    d.RenderMap();
    Bitmap buffer(d.BufferSize().width(), d.BufferSize().height(), d.Style().Format);
    PlaceLooks looks;
    size_t drawn = 0;
    for (auto _ : state)
        drawn = DrawPlaces(d.Map().Places(), d.CurrentView(), d.Style(), buffer, &looks).size();
    state.counters["places"] = static_cast<double>(drawn);
}
BENCHMARK(BM_DrawPlaces)->Unit(benchmark::kMillisecond);

const MapLists& Lists() {
    static const MapLists lists = BuildMapLists(*City(true));
    return lists;
}

// What building the lists costs more for the places.
void BM_PlaceMatcherBuild(benchmark::State& state) {
    const PlaceLayer& places = City(true)->Places();
    for (auto _ : state) {
        search::PlaceMatcher matcher(places);
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_PlaceMatcherBuild)->Unit(benchmark::kMillisecond);

// One keystroke of the address field, from the middle of the map.
void BM_Keystroke(benchmark::State& state, const char* typed) {
    const MapLists& lists = Lists();
    const TownMap& map = *City(true);
    const QString text = QString::fromUtf8(typed);
    size_t found = 0, places = 0;
    for (auto _ : state) {
        const auto matches = search::FindInMap(lists, text, map.MapMaxX / 2.0, map.MapMaxY / 2.0);
        found = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    for (const auto& m : search::FindInMap(lists, text, map.MapMaxX / 2.0, map.MapMaxY / 2.0))
        places += m.IsPlace();
    state.counters["found"] = static_cast<double>(found);
    state.counters["places"] = static_cast<double>(places);
}
BENCHMARK_CAPTURE(BM_Keystroke, kind, "аптека")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, kind_german, "Apotheke")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, kind_and_number, "школа 5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, kind_and_name, "кафе ромашка")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, name, "фрау марта")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, name_typo, "фрау матра")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, address, "садовая 12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, address_typo, "садвая 12")->Unit(benchmark::kMicrosecond);
// The widest: one letter, begun by every word of that letter, kinds included.
BENCHMARK_CAPTURE(BM_Keystroke, one_letter, "с")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, one_letter_a, "а")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, letter_and_digit, "с 1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, long_miss, "несуществующая аптека номер 99999")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
