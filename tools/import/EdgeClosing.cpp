#include "tools/import/EdgeClosing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

namespace osmimport {

namespace {

// The rectangle's edge as one line, clockwise on the map (y down) from the
// top-left corner: a place on it is its distance along the edge from there.
class Edge {
  public:
    Edge(double w, double h) : w_(w), h_(h), tolerance_(1e-7 * std::max({w, h, 1.0})) {}

    // Where on the edge a point lies, or nothing when it lies inside.
    std::optional<double> Along(MapXY p) const {
        const std::array<double, 4> off = {std::abs(p.y), std::abs(p.x - w_), std::abs(p.y - h_),
                                           std::abs(p.x)};
        const size_t side =
            static_cast<size_t>(std::min_element(off.begin(), off.end()) - off.begin());
        if (off[side] > tolerance_) return std::nullopt;
        switch (side) {
            case 0:
                return std::clamp(p.x, 0.0, w_);
            case 1:
                return w_ + std::clamp(p.y, 0.0, h_);
            case 2:
                return w_ + h_ + (w_ - std::clamp(p.x, 0.0, w_));
            default:
                return 2 * w_ + h_ + (h_ - std::clamp(p.y, 0.0, h_));
        }
    }

    // The corners passed going from `from` to `to` along the edge, forwards
    // (clockwise) or backwards.
    void AppendCorners(double from, double to, bool forwards, MapRing& ring) const {
        const std::array<double, 4> at = {0, w_, w_ + h_, 2 * w_ + h_};
        const std::array<MapXY, 4> corner = {MapXY{0, 0}, MapXY{w_, 0}, MapXY{w_, h_},
                                             MapXY{0, h_}};
        const double length = Length();
        // The distance gone from `from` to reach each corner.
        auto ahead = [&](double t) {
            const double d = forwards ? t - from : from - t;
            return d < 0 ? d + length : d;
        };
        double gone = ahead(to);
        if (gone == 0) return;
        std::array<size_t, 4> order = {0, 1, 2, 3};
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return ahead(at[a]) < ahead(at[b]); });
        for (size_t k : order)
            if (ahead(at[k]) > 0 && ahead(at[k]) < gone) ring.push_back(corner[k]);
    }

    double Length() const { return 2 * (w_ + h_); }

  private:
    double w_, h_, tolerance_;
};

// A point of the ring that lies off the edge, or nothing.
std::optional<MapXY> InnerPoint(const MapRing& ring, const Edge& edge) {
    for (const MapXY& p : ring)
        if (!edge.Along(p)) return p;
    return std::nullopt;
}

struct Pieces {
    std::vector<const MapRing*> lines;
    std::vector<double> along;  // per end: 2 i the start of line i, 2 i + 1 its end
};

// The rings of one way of closing: `parity` says which stretches of the edge
// between consecutive ends are inside.
std::vector<MapRing> Close(const Pieces& pieces, const Edge& edge, size_t parity) {
    const size_t ends = pieces.along.size();
    std::vector<size_t> order(ends);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pieces.along[a] < pieces.along[b]; });
    std::vector<size_t> place(ends);
    for (size_t k = 0; k < ends; ++k) place[order[k]] = k;

    std::vector<MapRing> rings;
    std::vector<bool> used(pieces.lines.size(), false);
    for (size_t first = 0; first < pieces.lines.size(); ++first) {
        if (used[first]) continue;
        MapRing ring;
        size_t line = first, entry = 2 * first;
        bool closed = false;
        while (!used[line]) {
            used[line] = true;
            const MapRing& points = *pieces.lines[line];
            const bool forwards = entry % 2 == 0;
            if (forwards)
                ring.insert(ring.end(), points.begin(), points.end());
            else
                ring.insert(ring.end(), points.rbegin(), points.rend());
            const size_t exit = forwards ? entry + 1 : entry - 1;
            // Of the two stretches of edge beside this end, one is inside.
            const size_t k = place[exit];
            const bool ahead = k % 2 == parity;
            const size_t next = order[ahead ? (k + 1) % ends : (k + ends - 1) % ends];
            edge.AppendCorners(pieces.along[exit], pieces.along[next], ahead, ring);
            line = next / 2;
            entry = next;
            if (line == first) {
                closed = entry == 2 * first;
                break;
            }
        }
        if (closed && ring.size() >= 3) rings.push_back(std::move(ring));
    }
    return rings;
}

double AreaOf(const std::vector<MapRing>& rings) {
    double sum = 0;
    for (const MapRing& r : rings) sum += RingArea(r);
    return sum;
}

bool InsideAny(const std::vector<MapRing>& rings, MapXY p) {
    return std::any_of(rings.begin(), rings.end(),
                       [&](const MapRing& r) { return RingContains(r, p); });
}

}  // namespace

EdgeClosing CloseAlongEdge(const std::vector<MapRing>& pieces, const std::vector<MapRing>& outers,
                           const std::vector<MapRing>& inners, double w, double h) {
    EdgeClosing out;
    const Edge edge(w, h);
    Pieces closable;
    for (const MapRing& piece : pieces) {
        const std::optional<double> start = edge.Along(piece.front()),
                                    end = edge.Along(piece.back());
        if (piece.size() < 2 || !start || !end) {
            ++out.unclosed;
            continue;
        }
        closable.lines.push_back(&piece);
        closable.along.push_back(*start);
        closable.along.push_back(*end);
    }
    if (closable.lines.empty()) return out;
    std::array<std::vector<MapRing>, 2> ways = {Close(closable, edge, 0), Close(closable, edge, 1)};
    // A closed outer ring lies beside what is closed here, a hole within it.
    int votes = 0;  // for the second way
    for (const auto& [rings, outer] : {std::pair{&outers, true}, std::pair{&inners, false}})
        for (const MapRing& ring : *rings)
            if (const std::optional<MapXY> p = InnerPoint(ring, edge))
                votes += InsideAny(ways[0], *p) == outer ? 1 : -1;
    const size_t chosen = votes != 0 ? (votes > 0 ? 1 : 0) : (AreaOf(ways[1]) < AreaOf(ways[0]));
    out.rings = std::move(ways[chosen]);
    return out;
}

}  // namespace osmimport
