/*
 * Sorts each layer's figures into a grid by bounding box, then answers an area query by flagging
 * the figures listed in the cells it meets. The constructor runs one BuildGrid per layer, each
 * writing to its own grid only. BuildGrid measures the figures, sizes the cells and packs the cell
 * lists into one array split by offsets. Mark widens the area by the reach recorded for the layer
 * and reads those lists. The answer errs on the wide side: a figure sharing a cell with the area
 * is marked even if its own box misses it.
 */
#include "render/FigureIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace tarvelin {

namespace {

// A figure listed in more cells than this is kept apart and always looked at.
constexpr int kMostCells = 64;

// A separate flag tells a figure without points from one lying at the origin.
struct Extent {
    float left, top, right, bottom;
    bool placed;
};

// A text gives only its anchor point, since its painted size depends on the scale, which Mark
// allows for. Any other kind is read as a TPoligon, so a new kind without Points needs a branch
// here. Points (3, 7) and (1, 9) give left 1, top 7, right 3, bottom 9.
Extent ExtentOf(const TFigure& f) {
    if (f.Kind == KindText) {
        const auto& t = static_cast<const TText&>(f);
        return {t.X, t.Y, t.X, t.Y, true};
    }
    const auto& shape = static_cast<const TPoligon&>(f);
    if (shape.Points.empty()) return {0, 0, 0, 0, false};
    Extent e{shape.Points[0].X, shape.Points[0].Y, shape.Points[0].X, shape.Points[0].Y, true};
    for (const TMyPoint& p : shape.Points) {
        e.left = std::min(e.left, p.X);
        e.right = std::max(e.right, p.X);
        e.top = std::min(e.top, p.Y);
        e.bottom = std::max(e.bottom, p.Y);
    }
    return e;
}

}  // namespace

FigureIndex::FigureIndex(const TownMap& map, WorkerPool* pool, std::stop_token stop) {
    // The layers' grids are apart: each a job of its own.
    std::vector<std::function<void()>> builders;
    // The jobs hold references to this object, `map` and `stop`, so all must have finished before
    // the constructor returns.
    builders.reserve(kLayerRoles.size());
    for (LayerRole role : kLayerRoles)
        builders.push_back([this, &map, role, &stop] {
            BuildGrid(map.Layer(role), layers_[static_cast<size_t>(role)], stop);
        });
    if (pool) {
        pool->Run(builders);
    } else {
        for (const auto& build : builders) build();
    }
}

void FigureIndex::BuildGrid(const TLayer& layer, Grid& g, const std::stop_token& stop) {
    {
        g.figures = layer.Figures.size();
        std::vector<Extent> extents(g.figures);
        constexpr double kInf = std::numeric_limits<double>::infinity();
        // Inverted bounds let the first placed figure set all four sides; if there is none, left
        // stays above right, which is tested after the loop.
        double left = kInf, top = kInf, right = -kInf, bottom = -kInf;
        for (size_t i = 0; i < g.figures; ++i) {
            if (i % 4096 == 0 && stop.stop_requested()) {
                g.figures = 0;  // a layer the index does not know: never culled
                return;
            }
            const TFigure& f = *layer.Figures[i];
            extents[i] = ExtentOf(f);
            if (!extents[i].placed) continue;
            left = std::min<double>(left, extents[i].left);
            right = std::max<double>(right, extents[i].right);
            top = std::min<double>(top, extents[i].top);
            bottom = std::max<double>(bottom, extents[i].bottom);
            if (f.Kind == KindPolyline)
                g.halfWidth = std::max(
                    g.halfWidth,
                    std::abs(static_cast<double>(static_cast<const TPoliline&>(f).Width)) / 2);
            if (f.Kind == KindText) {
                // A name of size 10 counts as 12 characters at 1.5 em, so 18 em.
                const double chars = static_cast<double>(layer.NameOf(i).size()) + 2;
                g.labelEms = std::max(g.labelEms, chars * 1.5);
                g.labelSize = std::max(
                    g.labelSize, std::abs(static_cast<double>(static_cast<const TText&>(f).Size)));
            }
        }
        if (!(left <= right)) {  // nothing placed
            // A single offset means a grid without cells: Mark then returns all zeros, still one
            // per figure.
            g.cellStart.assign(1, 0);
            return;
        }
        // About four figures a cell, no more than 1024 cells a side.
        const double w = std::max(1.0, right - left), h = std::max(1.0, bottom - top);
        // A box of 2000 x 1000 with 800 figures gives 10000 square units a cell, so a side of 100,
        // 21 columns and 11 rows. The lower bounds of 1 keep a layer of a single point from
        // getting a cell of size zero.
        const double perCell = std::max(1.0, w * h / std::max<size_t>(1, g.figures) * 4);
        g.cell = std::max({std::sqrt(perCell), w / 1024, h / 1024});
        g.x0 = left;
        g.y0 = top;
        // The extra column and row take figures lying exactly on the right or bottom edge.
        g.columns = static_cast<int>(w / g.cell) + 1;
        g.rows = static_cast<int>(h / g.cell) + 1;
        auto columnOf = [&](double x) {
            return std::clamp(static_cast<int>((x - g.x0) / g.cell), 0, g.columns - 1);
        };
        auto rowOf = [&](double y) {
            return std::clamp(static_cast<int>((y - g.y0) / g.cell), 0, g.rows - 1);
        };
        // Two passes: count per cell, then fill, keeping each cell in layer order.
        std::vector<uint32_t> counts(static_cast<size_t>(g.columns) * g.rows + 1, 0);
        auto forCells = [&](const Extent& e, auto&& visit) {
            const int c0 = columnOf(e.left), c1 = columnOf(e.right);
            const int r0 = rowOf(e.top), r1 = rowOf(e.bottom);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) visit(static_cast<size_t>(r) * g.columns + c);
        };
        auto isLarge = [&](const Extent& e) {
            const int64_t cells = static_cast<int64_t>(columnOf(e.right) - columnOf(e.left) + 1) *
                                  (rowOf(e.bottom) - rowOf(e.top) + 1);
            // A box over 8 x 8 cells is still listed in each; one over 8 x 9 goes to `large`.
            return cells > kMostCells;
        };
        for (size_t i = 0; i < g.figures; ++i) {
            if (!extents[i].placed) continue;
            if (isLarge(extents[i])) {
                g.large.push_back(static_cast<uint32_t>(i));
                continue;
            }
            forCells(extents[i], [&](size_t cell) { ++counts[cell]; });
        }
        // Counts 2, 0, 3 and the spare 0 become offsets 0, 2, 2, 5: cell c owns the items from
        // cellStart[c] up to cellStart[c + 1], the last cell included.
        g.cellStart.assign(counts.size(), 0);
        for (size_t c = 1; c < counts.size(); ++c)
            g.cellStart[c] = g.cellStart[c - 1] + counts[c - 1];
        g.items.resize(g.cellStart.back());
        // Write positions advance in a copy, as Mark needs the offsets unchanged.
        std::vector<uint32_t> fill(g.cellStart.begin(), g.cellStart.end() - 1);
        for (size_t i = 0; i < g.figures; ++i) {
            // This must skip just what the counting pass skipped, or a cell would overrun its
            // range.
            if (!extents[i].placed || isLarge(extents[i])) continue;
            forCells(extents[i],
                     [&](size_t cell) { g.items[fill[cell]++] = static_cast<uint32_t>(i); });
        }
    }
}

void FigureIndex::Mark(LayerRole role, const MapArea& area, double scale, double labelDpi,
                       std::vector<uint8_t>& marks) const {
    const Grid& g = layers_[static_cast<size_t>(role)];
    marks.assign(g.figures, 0);
    if (g.cellStart.size() <= 1 || !(scale > 0)) return;
    // What a figure can reach beyond its points, in map units: half its line
    // and a few pixels of pen, or a label's whole possible extent.
    const double pixel = 1 / scale;
    const double labelPixels = g.labelSize * labelDpi / 72 * scale + 13;
    // With size 12, 96 dpi and scale 0.5 a label em is 8 + 13 = 21 pixels; 18 em of it make 756
    // map units, and the last 4 pixels add 8. A layer without texts has 0 em, which leaves the
    // line's term.
    const double reach =
        std::max(g.halfWidth + 4 * pixel, g.labelEms * labelPixels * pixel) + 4 * pixel;
    const double left = area.left - reach, right = area.right + reach;
    const double top = area.top - reach, bottom = area.bottom + reach;
    const double maxX = g.x0 + g.columns * g.cell, maxY = g.y0 + g.rows * g.cell;
    for (uint32_t i : g.large) marks[i] = 1;
    // Needed because the clamping below would otherwise turn an area beyond the grid into its edge
    // cells.
    if (right < g.x0 || bottom < g.y0 || left > maxX || top > maxY) return;
    auto index = [&](double v, double origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / g.cell)), 0, count - 1);
    };
    const int c0 = index(left, g.x0, g.columns), c1 = index(right, g.x0, g.columns);
    const int r0 = index(top, g.y0, g.rows), r1 = index(bottom, g.y0, g.rows);
    for (int r = r0; r <= r1; ++r) {
        const size_t first = static_cast<size_t>(r) * g.columns;
        // Cells of a row adjoin in `items`, so one range covers columns c0 to c1. A figure met in
        // several cells just gets its 1 again.
        for (uint32_t k = g.cellStart[first + c0]; k < g.cellStart[first + c1 + 1]; ++k)
            marks[g.items[k]] = 1;
    }
}

}  // namespace tarvelin
