#include "render/BandRender.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

struct BandRenderer::Band {
    // Draws on the target's own pixels, clipped to the band's rows, during a
    // render; between renders it holds no pixels, only its labels.
    Bitmap surface;
};

BandRenderer::BandRenderer(WorkerPool& pool) : pool_(pool) {
    const unsigned bands = pool.Threads() + 1;
    for (unsigned i = 0; i < bands; ++i) {
        auto band = std::make_unique<Band>();
        // The bands together keep the labels of about four bitmaps, not one
        // bitmap's worth each; no less than 8 MB a band, which the labels of
        // a street view at two device pixels to the pixel need.
        band->surface.SetLabelBudget(
            std::max<int64_t>(8 << 20, LabelSprites::kMaxBytes * 4 / static_cast<int64_t>(bands)));
        bands_.push_back(std::move(band));
    }
}

BandRenderer::~BandRenderer() = default;

DrawnMap BandRenderer::Measure(const TownMap& map, const View& view, const RenderStyle& style,
                               QSize window, const FigureIndex* index) {
    // Each layer's figures measured in slices on every thread, kept in order.
    DrawnMap drawn;
    const MapArea area = BufferArea(view, style, window);
    std::vector<uint8_t> marks;
    const size_t slices = bands_.size();
    for (LayerRole role : kLayerRoles) {
        const TLayer& layer = map.Layer(role);
        if (!IsShown(layer, view)) continue;
        const bool indexed = MarkReachable(index, role, layer, area, view, style, marks);
        const size_t count = layer.Figures.size();
        // Each slice writes what it keeps at its own place in one array made
        // here: memory taken on the helpers' threads would stay with them.
        const auto figures = std::make_unique_for_overwrite<const TFigure*[]>(count);
        const auto boxes = std::make_unique_for_overwrite<PixelBox[]>(count);
        std::vector<size_t> kept(slices, 0);
        std::vector<std::function<void()>> jobs;
        for (size_t s = 0; s < slices; ++s)
            jobs.push_back([&, s] {
                FigureDrawer drawer(view, style, window);
                const size_t begin = count * s / slices, end = count * (s + 1) / slices;
                size_t at = begin;
                PixelBox box;
                for (size_t i = begin; i < end; ++i) {
                    if (indexed && !marks[i]) continue;
                    if (!drawer.Measure(layer, static_cast<int>(i), box) || !Reaches(box, window))
                        continue;
                    figures[at] = layer.Figures[i].get();
                    boxes[at] = box;
                    ++at;
                }
                kept[s] = at - begin;
            });
        pool_.Run(jobs);
        size_t total = drawn.DrawnFigures.size();
        for (size_t k : kept) total += k;
        drawn.DrawnFigures.reserve(total);
        drawn.DrawnBoxes.reserve(total);
        for (size_t s = 0; s < slices; ++s) {
            const size_t begin = count * s / slices;
            drawn.DrawnFigures.insert(drawn.DrawnFigures.end(), &figures[begin],
                                      &figures[begin] + kept[s]);
            drawn.DrawnBoxes.insert(drawn.DrawnBoxes.end(), &boxes[begin], &boxes[begin] + kept[s]);
        }
    }
    return drawn;
}

std::vector<int> BandRenderer::BandEdges(const DrawnMap& drawn, const QRect& area, int most) {
    // A figure's work is about its pixels in the area and a little for
    // itself, spread over its rows; the bands take equal shares of it. Rows
    // nobody draws on (the margin above a map, say) cost only their background.
    const int first = area.top(), height = area.height();
    std::vector<double> work(static_cast<size_t>(height) + 1, 0);
    for (const PixelBox& box : drawn.DrawnBoxes) {
        if (box.bottom < first || box.top > area.bottom() || box.right < area.left() ||
            box.left > area.right())
            continue;
        const int top = std::clamp(box.top - first, 0, height - 1);
        const int bottom = std::clamp(box.bottom - first, 0, height - 1);
        const double width =
            std::min(box.right, area.right()) - std::max(box.left, area.left()) + 1;
        const double rows = bottom - top + 1;
        const double each = (64 + width * rows / 16) / rows;
        work[static_cast<size_t>(top)] += each;
        work[static_cast<size_t>(bottom) + 1] -= each;
    }
    const double rowWork = area.width() / 8.0;  // its background
    double total = 0;
    std::vector<double> cumulative(static_cast<size_t>(height) + 1, 0);
    double rate = 0;
    for (int y = 0; y < height; ++y) {
        rate += work[static_cast<size_t>(y)];
        total += rate + rowWork;
        cumulative[static_cast<size_t>(y) + 1] = total;
    }
    // A band costs a thread's wake-up and a painter: one takes at least kBandWork.
    const int count = std::clamp(static_cast<int>(total / kBandWork), 1, std::max(1, most));
    std::vector<int> edges{first};
    int y = 0;
    for (int b = 1; b < count; ++b) {
        const double share = total * b / count;
        while (y < height && cumulative[static_cast<size_t>(y) + 1] < share) ++y;
        edges.push_back(std::max(edges.back(), first + y));
    }
    edges.push_back(first + height);
    return edges;
}

DrawnMap BandRenderer::Render(const TownMap& map, const View& view, const RenderStyle& style,
                              Bitmap& target, const FigureIndex* index, const QRect& area,
                              const std::function<void()>& painting) {
    const QSize window(target.Width(), target.Height());
    const QRect all(QPoint(0, 0), window);
    const QRect painted = area.isNull() ? all : area & all;
    bandsUsed_ = 1;
    if (window.isEmpty() || (bands_.size() == 1 && painted == all)) {
        if (painting) painting();
        return RenderMap(map, view, style, target, index);
    }
    DrawnMap drawn = Measure(map, view, style, window, index);
    if (painted.isEmpty()) return drawn;
    if (painting) painting();
    const std::vector<int> edges = BandEdges(drawn, painted, static_cast<int>(bands_.size()));
    const size_t count = edges.size() - 1;
    bandsUsed_ = static_cast<int>(count);
    // Each band draws on the target's own pixels, through a surface of its
    // own: the whole target, so every line is stepped as on one thread, and
    // clipped to the band's rows, so no band touches another's.
    auto drawBand = [&](size_t b, Canvas& canvas) {
        const int top = edges[b], bottom = edges[b + 1];
        const QRect rows(painted.left(), top, painted.width(), bottom - top);
        canvas.SetOrigin(0, 0);
        canvas.SetClip(rows == all ? QRect() : rows);
        canvas.SetBrushColor(style.BackgroundColor);
        canvas.FillRect(rows);
        FigureDrawer drawer(view, style, window);
        for (size_t i = 0; i < drawn.DrawnFigures.size(); ++i) {
            const PixelBox& box = drawn.DrawnBoxes[i];
            if (box.bottom < top || box.top >= bottom || box.right < rows.left() ||
                box.left > rows.right())
                continue;
            const TFigure& f = *drawn.DrawnFigures[i];
            drawer.DrawFigure(*f.Layer, f.Index, canvas);
        }
        canvas.SetClip(QRect());
        canvas.End();
    };
    if (count == 1) {
        drawBand(0, target.GetCanvas());
        return drawn;
    }
    target.GetCanvas().End();
    std::vector<std::function<void()>> jobs;
    for (size_t b = 0; b < count; ++b) {
        if (edges[b] >= edges[b + 1]) continue;
        bands_[b]->surface.DrawOnPixelsOf(target);
        jobs.push_back([&, b] { drawBand(b, bands_[b]->surface.GetCanvas()); });
    }
    // The surfaces leave the target's pixels however the bands end.
    struct Leave {
        std::vector<std::unique_ptr<Band>>& bands;
        ~Leave() {
            for (auto& band : bands) band->surface.DropPixels();
        }
    } leave{bands_};
    pool_.Run(jobs);
    return drawn;
}
