#include "tools/import/AddressMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace osmimport {

namespace {

struct Bounds {
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    double x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;

    void Widen(MapXY p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool Contains(MapXY p) const { return !(p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1); }
};

Bounds BoundsOf(std::span<const MapXY> ring) {
    Bounds b;
    for (const MapXY& p : ring) b.Widen(p);
    return b;
}

// Square cells over the union of the outlines' boxes, each listing the
// outlines whose box touches it.
class BoxGrid {
  public:
    BoxGrid(const std::vector<Bounds>& boxes, const std::vector<size_t>& members) {
        double sideSum = 0;
        for (size_t k : members) {
            const Bounds& b = boxes[k];
            all_.Widen({b.x0, b.y0});
            all_.Widen({b.x1, b.y1});
            sideSum += std::max(b.x1 - b.x0, b.y1 - b.y0);
        }
        // About one box's size, but never more than a few cells an outline
        // in all or along either side, so that memory stays linear.
        const double n = static_cast<double>(members.size());
        const double width = all_.x1 - all_.x0, height = all_.y1 - all_.y0;
        side_ = std::max(
            {sideSum / n, std::sqrt(width * height / (4 * n)), width / (4 * n), height / (4 * n)});
        if (!(side_ > 0)) side_ = 1;  // every box a single point
        columns_ = Cell(width) + 1;
        const size_t rows = Cell(height) + 1;
        // Counted first, then filled: one flat array for every cell's list.
        starts_.assign(columns_ * rows + 1, 0);
        auto forEachCell = [&](const Bounds& b, auto&& visit) {
            for (size_t r = Cell(b.y0 - all_.y0); r <= Cell(b.y1 - all_.y0); ++r)
                for (size_t c = Cell(b.x0 - all_.x0); c <= Cell(b.x1 - all_.x0); ++c)
                    visit(r * columns_ + c);
        };
        for (size_t k : members) forEachCell(boxes[k], [&](size_t cell) { ++starts_[cell + 1]; });
        for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
        entries_.resize(starts_.back());
        std::vector<size_t> filled(starts_.begin(), starts_.end() - 1);
        for (size_t k : members)
            forEachCell(boxes[k], [&](size_t cell) { entries_[filled[cell]++] = k; });
    }

    size_t CellCount() const { return starts_.size() - 1; }
    // The cell that holds p, or nothing when p lies outside every box.
    std::optional<size_t> CellOf(MapXY p) const {
        if (!all_.Contains(p)) return std::nullopt;
        return Cell(p.y - all_.y0) * columns_ + Cell(p.x - all_.x0);
    }
    // The outlines whose box touches the cell.
    std::span<const size_t> In(size_t cell) const {
        return std::span(entries_).subspan(starts_[cell], starts_[cell + 1] - starts_[cell]);
    }

  private:
    // The same rounding for boxes and points, so a point inside a box falls
    // in one of the box's cells.
    size_t Cell(double offset) const { return static_cast<size_t>(std::floor(offset / side_)); }

    Bounds all_;
    double side_ = 1;
    size_t columns_ = 1;
    std::vector<size_t> starts_, entries_;
};

}  // namespace

std::vector<ptrdiff_t> FirstPointInside(std::span<const std::span<const MapXY>> outlines,
                                        std::span<const MapXY> points) {
    std::vector<ptrdiff_t> first(outlines.size(), -1);
    std::vector<Bounds> boxes(outlines.size());
    std::vector<size_t> members;
    for (size_t k = 0; k < outlines.size(); ++k) {
        if (outlines[k].empty()) continue;
        boxes[k] = BoundsOf(outlines[k]);
        members.push_back(k);
    }
    if (members.empty() || points.empty()) return first;
    const BoxGrid grid(boxes, members);
    // The points sorted by cell, keeping their order within each, so that a
    // cell's outlines are fetched once for all its points rather than once
    // a point all over memory.
    std::vector<size_t> starts(grid.CellCount() + 1, 0), cellOf(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const std::optional<size_t> cell = grid.CellOf(points[i]);
        cellOf[i] = cell ? *cell : grid.CellCount();
        if (cell) ++starts[*cell + 1];
    }
    for (size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
    struct Entry {
        MapXY at;
        size_t index;
    };
    std::vector<Entry> byCell(starts.back());
    std::vector<size_t> filled(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < points.size(); ++i)
        if (cellOf[i] < grid.CellCount()) byCell[filled[cellOf[i]]++] = {points[i], i};

    for (size_t c = 0; c < grid.CellCount(); ++c)
        for (size_t at = starts[c]; at < starts[c + 1]; ++at) {
            const auto [p, index] = byCell[at];
            const auto i = static_cast<ptrdiff_t>(index);
            for (size_t k : grid.In(c))
                // An outline spans several cells: the lowest index over all of them wins.
                if ((first[k] < 0 || i < first[k]) && boxes[k].Contains(p) &&
                    RingContains(outlines[k], p))
                    first[k] = i;
        }
    return first;
}

std::vector<ptrdiff_t> FirstPointInsideByScan(std::span<const std::span<const MapXY>> outlines,
                                              std::span<const MapXY> points) {
    std::vector<ptrdiff_t> first(outlines.size(), -1);
    for (size_t k = 0; k < outlines.size(); ++k) {
        if (outlines[k].empty()) continue;
        const Bounds box = BoundsOf(outlines[k]);
        for (size_t i = 0; i < points.size(); ++i)
            if (box.Contains(points[i]) && RingContains(outlines[k], points[i])) {
                first[k] = static_cast<ptrdiff_t>(i);
                break;
            }
    }
    return first;
}

}  // namespace osmimport
