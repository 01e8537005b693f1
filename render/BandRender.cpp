#include "render/BandRender.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace tarvelin {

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

int64_t BandRenderer::LabelBytes() const {
    int64_t bytes = labels_.Bytes();
    for (const auto& band : bands_) bytes += band->surface.Labels().Bytes();
    return bytes;
}

void BandRenderer::ForgetLabels() {
    labels_.Clear();
    for (auto& band : bands_) band->surface.ForgetLabels();
}

void BandRenderer::PrepareLabels(const DrawnMap& drawn, const QRect& area, const View& view,
                                 const RenderStyle& style, QSize window) {
    const FigureDrawer drawer(view, style, window);
    std::unordered_set<LabelKey, LabelKeyHash> seen;
    std::vector<LabelKey> wanted;
    for (size_t i = 0; i < drawn.DrawnFigures.size(); ++i) {
        const TFigure& f = *drawn.DrawnFigures[i];
        const PixelBox& box = drawn.DrawnBoxes[i];
        if (f.Kind != KindText || box.bottom < area.top() || box.top > area.bottom() ||
            box.right < area.left() || box.left > area.right())
            continue;
        LabelKey key = drawer.LabelKeyOf(*f.Layer, f.Index, style.Format);
        if (!labels_.Touch(key) && seen.insert(key).second) wanted.push_back(std::move(key));
    }
    if (wanted.empty()) return;
    // In chunks of one height and angle where they can be: a thread turns a
    // glyph once for all the labels of its chunk that have it.
    std::sort(wanted.begin(), wanted.end(), [](const LabelKey& a, const LabelKey& b) {
        return std::tie(a.pixelSize, a.angle) < std::tie(b.pixelSize, b.angle);
    });
    const size_t chunks = std::clamp<size_t>(wanted.size() / 16, 1, 2 * bands_.size());
    std::vector<std::vector<std::pair<LabelKey, LabelSprite>>> made(chunks);
    std::vector<std::function<void()>> jobs;
    for (size_t c = 0; c < chunks; ++c)
        jobs.push_back([&, c] {
            for (size_t k = wanted.size() * c / chunks; k < wanted.size() * (c + 1) / chunks; ++k)
                if (std::optional<LabelSprite> sprite = LabelSprites::Make(wanted[k]))
                    made[c].emplace_back(wanted[k], std::move(*sprite));
        });
    pool_.Run(jobs);
    for (auto& sprites : made)
        for (auto& [key, sprite] : sprites) labels_.Keep(key, std::move(sprite));
}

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
                    if (!drawer.Measure(layer, static_cast<int>(i), box)) continue;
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
    // Labels a render no longer draws go after the next; the target's own
    // are drawn on one thread, and where a band's labels missed the kept ones.
    labelBytesFreed_ += target.StartLabelDrawing();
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
    labelBytesFreed_ += labels_.StartDrawing();
    for (auto& band : bands_) labelBytesFreed_ += band->surface.StartLabelDrawing();
    PrepareLabels(drawn, painted, view, style, window);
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
    // The surfaces find the labels made for this render; none is left
    // pointing at them afterwards.
    struct Shared {
        Bitmap& target;
        std::vector<std::unique_ptr<Band>>& bands;
        ~Shared() {
            target.ShareLabels(nullptr);
            for (auto& band : bands) band->surface.ShareLabels(nullptr);
        }
    } shared{target, bands_};
    target.ShareLabels(&labels_);
    if (count == 1) {
        drawBand(0, target.GetCanvas());
        return drawn;
    }
    target.GetCanvas().End();
    std::vector<std::function<void()>> jobs;
    for (size_t b = 0; b < count; ++b) {
        if (edges[b] >= edges[b + 1]) continue;
        bands_[b]->surface.DrawOnPixelsOf(target);
        bands_[b]->surface.ShareLabels(&labels_);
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

}  // namespace tarvelin
