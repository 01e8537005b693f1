// RenderMap on the sample and the 200,000-building city, beside the limit:
// a bare QPainter loop that draws the same figures with the same pens and
// brushes into the same buffer. ShowView beside a memcpy of its bytes.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <cstring>
#include <map>

#include "bench/BenchCity.h"
#include "model/MapLoader.h"
#include "model/TownVars.h"
#include "platform/Cp1251.h"
#include "render/FigureDrawing.h"
#include "render/MapDisplay.h"
#include "render/Picking.h"
#include "render/View.h"
#include "resources/Resources.h"

namespace {

constexpr QSize kImage(1920, 1080);

// Loads a city once per size and keeps a display set up for it.
MapDisplay& DisplayFor(int buildings) {
    static std::map<int, std::unique_ptr<MapDisplay>> displays;
    static int loaded = -1;
    if (loaded != buildings) {
        LoadMap(BenchCityFolder(buildings), nullptr);
        loaded = buildings;
        displays.erase(buildings);
    }
    auto& d = displays[buildings];
    if (!d) {
        Patterns = {LoadBitmapResource("BITMAP1")};
        d = std::make_unique<MapDisplay>();
        d->SetImageSize(kImage);
        d->SetUpBuffers(32, kImage);
    }
    return *d;
}

// Whole map (arg 0) or street level: Scale 1 in the middle of the map (arg 1).
void SetBenchView(int view, const MapDisplay& d) {
    if (view == 0) {
        GlobalOffX = GlobalOffY = 0;
        FitWholeMap(d.ImageWidth(), d.ImageHeight());
    } else {
        Scale = 1;
        GlobalOffX = MapMaxX / 2;
        GlobalOffY = MapMaxY / 2;
    }
    ClampView(d.ImageWidth(), d.ImageHeight());
}

void BM_RenderMap(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(static_cast<int>(state.range(1)), d);
    for (auto _ : state) d.RenderMap();
    state.counters["drawn"] = static_cast<double>(DrawnFigures.size());
}

// The same figures through QPainter with no tests and no state kept.
void BM_BareQPainterLoop(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(static_cast<int>(state.range(1)), d);
    QImage& image = const_cast<QImage&>(d.MapBuffer.Image());
    std::vector<QPoint> points;
    size_t drawn = 0;
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), ToQColor(d.BackgroundColor));
        drawn = 0;
        for (const auto& layer : Layers) {
            if (!(Scale > layer->MinScale) || !layer->Visible) continue;
            for (size_t i = 0; i < layer->Figures.size(); ++i) {
                const TFigure& f = *layer->Figures[i];
                const QColor pen = ToQColor(layer->PenColors[f.Style].Color);
                if (f.Kind == KindText) {
                    const auto& t = static_cast<const TText&>(f);
                    QFont font("Arial");
                    font.setPixelSize(
                        std::max(1, FontPixelHeight(static_cast<int>(t.Size * Scale))));
                    font.setStyleStrategy(QFont::NoAntialias);
                    p.setFont(font);
                    p.setPen(pen);
                    p.save();
                    p.translate(MapToBufferX(t.X), MapToBufferY(t.Y));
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
                    points.emplace_back(MapToBufferX(pt.X), MapToBufferY(pt.Y));
                if (f.Kind == KindPolygon) {
                    p.setPen(QPen(pen, 0));
                    const int pattern = layer->PatternIndexes[f.Style].Color;
                    p.setBrush(pattern >= 0 && !PatternBrush.isNull()
                                   ? QBrush(PatternBrush)
                                   : QBrush(ToQColor(layer->BrushColors[f.Style].Color)));
                    p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
                } else {
                    const int w =
                        static_cast<int>(static_cast<const TPoliline&>(shape).Width * Scale + 0.5);
                    p.setPen(QPen(pen, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawPolyline(points.data(), static_cast<int>(points.size()));
                }
                ++drawn;
            }
        }
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}

// Street labels alone, through DrawFigure, at street level: what rotated text costs.
void BM_StreetLabels(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(1, d);
    TLayer& street = *Layers[4];
    Canvas& canvas = d.MapBuffer.GetCanvas();
    size_t drawn = 0;
    for (auto _ : state) {
        drawn = 0;
        for (int i = 0; i < static_cast<int>(street.Figures.size()); ++i)
            drawn += DrawFigure(street, i, canvas);
    }
    state.counters["labels"] = static_cast<double>(drawn);
}

void BM_ShowView(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    SetBenchView(1, d);
    d.RenderMap();
    d.ShiftX = 37;
    d.ShiftY = -21;
    for (auto _ : state) d.ShowView();
    state.SetBytesProcessed(state.iterations() * kImage.width() * kImage.height() * 4);
}

// One step of a pan drag on the 200,000-building city: what a mouse move with
// the pan tool does, the shift and the offsets set and the window shown.
void BM_PanStep(benchmark::State& state) {
    MapDisplay& d = DisplayFor(200000);
    SetBenchView(1, d);
    d.RenderMap();
    const int32_t originX = GlobalOffX, originY = GlobalOffY;
    int step = 0;
    for (auto _ : state) {
        d.ShiftX = (step * 7) % 900 - 450;
        d.ShiftY = (step * 5) % 600 - 300;
        GlobalOffX = originX + d.ShiftX;
        GlobalOffY = originY + d.ShiftY;
        d.ShowView();
        ++step;
    }
    d.ShiftX = d.ShiftY = 0;
    state.SetBytesProcessed(state.iterations() * kImage.width() * kImage.height() * 4);
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMicrosecond);

// The bytes ShowView moves, copied row by row with memcpy.
void BM_CopyLimit(benchmark::State& state) {
    MapDisplay& d = DisplayFor(static_cast<int>(state.range(0)));
    const QImage& src = d.MapBuffer.Image();
    QImage dst(kImage, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < kImage.height(); ++y)
            std::memcpy(dst.scanLine(y), src.constScanLine(979 + y) + 1037 * 4, kImage.width() * 4);
        benchmark::DoNotOptimize(dst.constBits());
    }
    state.SetBytesProcessed(state.iterations() * kImage.width() * kImage.height() * 4);
}

// A point on a building drawn as late as possible, which the plain search
// finds only after redrawing nearly everything drawn before it.
QPoint LateBuildingPoint(MapDisplay& d) {
    const TLayer& homes = *Layers[2];
    for (auto it = DrawnFigures.rbegin(); it != DrawnFigures.rend(); ++it) {
        if ((*it)->Layer != &homes) continue;
        const TMapPoint c = static_cast<const TPoligon&>(**it).GetCenter();
        const QPoint p(MapToImageX(c.X), MapToImageY(c.Y));
        if (p.x() < 0 || p.y() < 0 || p.x() >= d.ImageWidth() || p.y() >= d.ImageHeight()) continue;
        const PickResult r = PickFigurePlain(d.ImagePicture().GetCanvas(), d.PickBuffer,
                                             d.BackgroundColor, p.x(), p.y());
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
        const PickResult r = plain ? PickFigurePlain(d.ImagePicture().GetCanvas(), d.PickBuffer,
                                                     d.BackgroundColor, p.x(), p.y())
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
        d.Picker.Invalidate();
        benchmark::DoNotOptimize(d.PickFigure(p.x(), p.y()));
    }
}

BENCHMARK(BM_PickFigure)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickFigureFirstAfterRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderMap)->ArgsProduct({{4500, 200000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQPainterLoop)
    ->ArgsProduct({{4500, 200000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetLabels)->Arg(4500)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowView)->Arg(4500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyLimit)->Arg(4500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
