// RenderMap on generated cities of 10,000, 200,000 and 1,000,000 buildings
// (arg N) at the whole view (V 0) and at street level (V 1: Scale 1 centred
// on the map, the same visible area at every size), as the viewer renders
// (bands on every core) and on one thread; beside the limits: a bare
// QPainter loop that draws the same figures with the same pens and brushes
// into the same buffer, over every figure and over those the index keeps.
// ShowView beside a memcpy of its bytes; picking.
//
// Run: build/bin/tarvelin-bench-render [--benchmark_filter=...]; the 1M city
// takes some seconds to generate on first use.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>

#include "bench/BenchCity.h"
#include "bench/ProcessUsage.h"
#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "render/FigureDrawing.h"
#include "render/MapDisplay.h"
#include "render/PatternTile.h"
#include "render/Picking.h"
#include "render/View.h"
#include "render/Zoom.h"

using namespace tarvelin;

namespace {

constexpr QSize kImage(1920, 1080);

// Loads a city once per size and keeps a display set up for it.
MapDisplay& DisplayFor(int buildings) {
    static std::map<int, std::unique_ptr<MapDisplay>> displays;
    auto& d = displays[buildings];
    if (!d) {
        d = std::make_unique<MapDisplay>();
        d->SetMap(
            std::make_shared<const TownMap>(LoadMap(BenchCityFolder(buildings), nullptr).Map));
        d->SetImageSize(kImage);
        d->SetUpBuffers(32, kImage, 96);
        d->RenderMap();  // the index is built after the first render
        d->FinishIndex();
    }
    return *d;
}

// A figure index of `map`, built on first use and kept.
const FigureIndex& IndexFor(const TownMap& map) {
    static std::map<const TownMap*, std::unique_ptr<FigureIndex>> indexes;
    auto& index = indexes[&map];
    if (!index) index = std::make_unique<FigureIndex>(map);
    return *index;
}

// The whole view (0), or street level (1): Scale 1 with the image centred on
// the map's centre.
void SetBenchView(int view, MapDisplay& d) {
    const TownMap& map = d.Map();
    View v;
    if (view == 0) {
        v = FitWholeMap(View{}, map, kImage);
    } else {
        const double cx = (map.MapMinX + map.MapMaxX) / 2.0, cy = (map.MapMinY + map.MapMaxY) / 2.0;
        v = {1, static_cast<int32_t>(std::lround(cx - kImage.width() / 2.0)),
             static_cast<int32_t>(std::lround(cy - kImage.height() / 2.0))};
    }
    d.SetView(ClampView(v, map, kImage));
}

// A bitmap of the display's buffer size and format, for drawing loops run
// outside the display.
Bitmap BufferLike(const MapDisplay& d) {
    return Bitmap(d.BufferSize().width(), d.BufferSize().height(), d.Style().Format);
}

// As the viewer renders: the index, and bands on every core.
// The whole view is drawn anew each time: setting the buffers up again
// forgets the picture the display keeps of it.
void BM_RenderMap(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    const bool whole = state.range(1) == 0;
    SetBenchView(static_cast<int>(state.range(1)), d);
    const ProcessUsage start = ProcessUsage::Now();
    for (auto _ : state) {
        if (whole) {
            state.PauseTiming();
            d.SetUpBuffers(32, kImage, 96);
            state.ResumeTiming();
        }
        d.RenderMap();
    }
    SetUsageCounters(state, start);
    state.counters["drawn"] = static_cast<double>(d.DrawnFigures().size());
}

// The same on one thread, with the index.
void BM_RenderMapSingleThread(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(static_cast<int>(state.range(1)), d);
    const FigureIndex& index = IndexFor(d.Map());
    Bitmap buffer = BufferLike(d);
    size_t drawn = 0;
    const ProcessUsage start = ProcessUsage::Now();
    for (auto _ : state)
        drawn = RenderMap(d.Map(), d.CurrentView(), d.Style(), buffer, &index).DrawnFigures.size();
    SetUsageCounters(state, start);
    state.counters["drawn"] = static_cast<double>(drawn);
}

// The whole view again after a street view: shown from the picture kept of
// it. The street view between is not timed.
void BM_WholeViewAgain(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(0, d);
    d.RenderMap();
    for (auto _ : state) {
        state.PauseTiming();
        SetBenchView(1, d);
        d.RenderMap();
        SetBenchView(0, d);
        state.ResumeTiming();
        d.RenderMap();
    }
    state.counters["drawn"] = static_cast<double>(d.DrawnFigures().size());
}
// Counted iterations: the timed part is so short that timing to a second
// would take thousands of street views between.
BENCHMARK(BM_WholeViewAgain)
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// Zoom steps about the image's middle, each at a scale not drawn before:
// from the whole view in to street level (Scale 1) and out again, the
// step's factor of 1.4 a little different each time. One iteration is one
// step, drawn and shown as a click's release is. Counter "repeat_ms": the
// same view drawn once more right after, untimed, for what a repeat costs.
void BM_ZoomStep(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(0, d);
    d.RenderMap();
    const QPoint middle(kImage.width() / 2, kImage.height() / 2);
    bool inward = true;
    int step = 0;
    double repeatMs = 0;
    for (auto _ : state) {
        const double factor = kZoomStep * (1 + 0.02 * ((step * 7) % 13 - 6) / 6.0);
        d.SetView(ZoomAboutPoint(d.CurrentView(), middle, inward ? factor : 1 / factor));
        d.RenderMap();
        d.ShowView();
        state.PauseTiming();
        const auto begin = std::chrono::steady_clock::now();
        d.RenderMap();
        repeatMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        const double whole = FitWholeMap(d.CurrentView(), d.Map(), kImage).Scale;
        if (d.CurrentView().Scale >= 1) inward = false;
        if (d.CurrentView().Scale == whole) inward = true;
        ++step;
        state.ResumeTiming();
    }
    state.counters["repeat_ms"] = repeatMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ZoomStep)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The release after a pan drag at street level: the view moved by the drag,
// drawn and shown; the drags go round eight directions.
void BM_PanRelease(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(1, d);
    const View origin = d.CurrentView();
    static constexpr QPoint kDrags[] = {{400, 0},  {300, 300},   {0, 400},  {-300, 300},
                                        {-400, 0}, {-300, -300}, {0, -400}, {300, -300}};
    size_t step = 0;
    d.RenderMap();
    for (auto _ : state) {
        d.SetView(PannedBy(d.CurrentView(), kDrags[step++ % 8]));
        d.RenderMap();
        d.ShowView();
    }
    d.SetView(origin);
}
BENCHMARK(BM_PanRelease)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The whole view (arg 1: 0) or street level (1) of the 200,000-building city
// at a device pixel ratio of arg 0 / 100: four times the pixels at 2.
void BM_RenderMapAtRatio(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    static std::map<int64_t, std::unique_ptr<MapDisplay>> displays;
    auto& d = displays[state.range(0)];
    if (!d) {
        d = std::make_unique<MapDisplay>();
        d->SetMap(DisplayFor(200000).SharedMap());
        d->SetImageSize(kImage);
        d->SetUpBuffers(32, kImage, 96, ratio);
        d->RenderMap();
        d->FinishIndex();
    }
    SetBenchView(static_cast<int>(state.range(1)), *d);
    for (auto _ : state) d->RenderMap();
    state.counters["device_pixels"] =
        static_cast<double>(d->BufferSize().width()) * d->BufferSize().height();
}
BENCHMARK(BM_RenderMapAtRatio)->ArgsProduct({{100, 200}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same figures through QPainter with no tests and no state kept, over
// every figure of the shown layers, or (culled) over those the index marks.
void BareQPainterLoop(benchmark::State& state, bool culled) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(static_cast<int>(state.range(1)), d);
    const FigureIndex& index = IndexFor(d.Map());
    const MapArea area = BufferArea(d.CurrentView(), d.Style(), d.BufferSize());
    std::vector<uint8_t> marks;
    Bitmap buffer = BufferLike(d);
    QImage& image = const_cast<QImage&>(buffer.Image());
    const View& view = d.CurrentView();
    const double scale = view.Scale;
    // The pattern's tile, made once as the renderer makes it once per render.
    const QImage tile = StretchedTile(d.Style().Patterns[0],
                                      static_cast<int>(std::lround(70 * scale)), image.size());
    std::vector<QPoint> points;
    size_t drawn = 0;
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), ToQColor(d.Style().BackgroundColor));
        drawn = 0;
        for (LayerRole role : kLayerRoles) {
            const TLayer* layer = &d.Map().Layer(role);
            if (!(scale > layer->MinScale) || !layer->Visible) continue;
            if (culled) index.Mark(role, area, scale, 96, marks);
            for (size_t i = 0; i < layer->Figures.size(); ++i) {
                if (culled && !marks[i]) continue;
                const TFigure& f = *layer->Figures[i];
                const QColor pen = ToQColor(layer->PenColors[f.Style].Color);
                if (f.Kind == KindText) {
                    const auto& t = static_cast<const TText&>(f);
                    QFont font("Arial");
                    font.setPixelSize(
                        std::max(1, FontPixelHeight(static_cast<int>(t.Size * scale), 96.0)));
                    font.setStyleStrategy(QFont::NoAntialias);
                    p.setFont(font);
                    p.setPen(pen);
                    p.save();
                    p.translate(view.MapToBufferX(t.X), view.MapToBufferY(t.Y));
                    p.rotate(-t.Angle / 10.0);
                    p.drawText(0, QFontMetrics(font).ascent(),
                               DisplayName(*layer, static_cast<int>(i)));
                    p.restore();
                    ++drawn;
                    continue;
                }
                const auto& shape = static_cast<const TPoligon&>(f);
                points.clear();
                for (const TMyPoint& pt : shape.Points)
                    points.emplace_back(view.MapToBufferX(pt.X), view.MapToBufferY(pt.Y));
                if (f.Kind == KindPolygon) {
                    p.setPen(QPen(pen, 0));
                    const int pattern = layer->PatternIndexes[f.Style].Color;
                    p.setBrush(pattern >= 0 && !tile.isNull()
                                   ? QBrush(tile)
                                   : QBrush(ToQColor(layer->BrushColors[f.Style].Color)));
                    p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
                } else {
                    const int w = static_cast<int>(
                        std::lround(static_cast<const TPoliline&>(shape).Width * scale));
                    p.setPen(QPen(pen, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawPolyline(points.data(), static_cast<int>(points.size()));
                }
                ++drawn;
            }
        }
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}

void BM_BareQPainterLoop(benchmark::State& state) { BareQPainterLoop(state, false); }
void BM_BareQPainterLoopCulled(benchmark::State& state) { BareQPainterLoop(state, true); }

// Street labels alone, through DrawFigure, at street level: what rotated text costs.
void BM_StreetLabels(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(1, d);
    const TLayer& street = d.Map().Layer(LayerRole::Street);
    Bitmap buffer = BufferLike(d);
    Canvas& canvas = buffer.GetCanvas();
    FigureDrawer drawer(d.CurrentView(), d.Style(), d.BufferSize());
    size_t drawn = 0;
    for (auto _ : state) {
        drawn = 0;
        for (int i = 0; i < static_cast<int>(street.Figures.size()); ++i)
            drawn += drawer.DrawFigure(street, i, canvas);
    }
    state.counters["labels"] = static_cast<double>(drawn);
}

void BM_ShowView(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(1, d);
    d.RenderMap();
    d.SetShift({37, -21});
    for (auto _ : state) d.ShowView();
    state.SetBytesProcessed(state.iterations() * kImage.width() * kImage.height() * 4);
}

// One step of a pan drag on the 200,000-building city: what a mouse move with
// the pan tool does, the shift and the offsets set and the window shown.
void BM_PanStep(benchmark::State& state) {
    MapDisplay& d = DisplayFor(200000);
    SetBenchView(1, d);
    d.RenderMap();
    const View origin = d.CurrentView();
    int step = 0;
    for (auto _ : state) {
        const QPoint shift((step * 7) % 900 - 450, (step * 5) % 600 - 300);
        d.SetShift(shift);
        d.SetView(PannedBy(origin, shift));
        d.ShowView();
        ++step;
    }
    d.SetShift({0, 0});
    d.SetView(origin);
    state.SetBytesProcessed(state.iterations() * kImage.width() * kImage.height() * 4);
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMicrosecond);

// The bytes ShowView moves, copied row by row with memcpy.
void BM_CopyLimit(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    const QImage& src = d.MapBuffer().Image();
    QImage dst(kImage, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < kImage.height(); ++y)
            std::memcpy(dst.scanLine(y), src.constScanLine(979 + y) + 1037L * 4,
                        static_cast<size_t>(kImage.width()) * 4);
        benchmark::DoNotOptimize(dst.constBits());
    }
    state.SetBytesProcessed(state.iterations() * kImage.width() * kImage.height() * 4);
}

// A point on a building drawn as late as possible, which the plain search
// finds only after redrawing nearly everything drawn before it.
QPoint LateBuildingPoint(MapDisplay& d) {
    const TLayer& homes = d.Map().Layer(LayerRole::Homes);
    const FigureRefs& drawn = d.DrawnFigures();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if ((*it)->Layer != &homes) continue;
        const TMapPoint c = static_cast<const TPoligon&>(**it).GetCenter();
        const QPoint p(d.CurrentView().MapToImageX(c.X), d.CurrentView().MapToImageY(c.Y));
        if (p.x() < 0 || p.y() < 0 || p.x() >= d.ImageWidth() || p.y() >= d.ImageHeight()) continue;
        const PickResult r = PickFigurePlain(d.Scene(), d.PickBuffer(), p.x(), p.y());
        if (r.found && r.layer == &homes && r.index == (*it)->Index) return p;
    }
    return {-1, -1};
}

void BM_PickFigure(benchmark::State& state) {
    MapDisplay& d = DisplayFor(200000);
    SetBenchView(static_cast<int>(state.range(0)), d);
    d.RenderMap();
    d.ShowView();
    const QPoint p = LateBuildingPoint(d);
    if (p.x() < 0) {
        state.SkipWithError("no late building found");
        return;
    }
    const bool plain = state.range(1) == 0;
    d.PickFigure(p.x(), p.y());  // the index is built once per render
    for (auto _ : state) {
        const PickResult r = plain ? PickFigurePlain(d.Scene(), d.PickBuffer(), p.x(), p.y())
                                   : d.PickFigure(p.x(), p.y());
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(plain ? "plain" : "indexed");
}

// The first pick after a render also builds the index.
void BM_PickFigureFirstAfterRender(benchmark::State& state) {
    MapDisplay& d = DisplayFor(200000);
    SetBenchView(static_cast<int>(state.range(0)), d);
    d.RenderMap();
    d.ShowView();
    const QPoint p = LateBuildingPoint(d);
    for (auto _ : state) {
        FastPicker picker;  // a fresh one, as after a render
        benchmark::DoNotOptimize(picker.Pick(d.Scene(), d.PickBuffer(), p.x(), p.y()));
    }
}

BENCHMARK(BM_PickFigure)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickFigureFirstAfterRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
const std::vector<int64_t> kSizes = {10000, 200000, 1000000};
BENCHMARK(BM_RenderMap)->ArgsProduct({kSizes, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMapSingleThread)->ArgsProduct({kSizes, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQPainterLoop)->ArgsProduct({kSizes, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQPainterLoopCulled)->ArgsProduct({kSizes, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetLabels)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowView)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyLimit)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
