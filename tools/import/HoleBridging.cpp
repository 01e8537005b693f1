#include "tools/import/HoleBridging.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace osmimport {

namespace {

using Ring = std::vector<MapXY>;

double Cross(MapXY o, MapXY a, MapXY b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Same(MapXY a, MapXY b) { return a.x == b.x && a.y == b.y; }

// Whether c lies on the open segment ab.
bool OnSegment(MapXY a, MapXY b, MapXY c) {
    if (Same(c, a) || Same(c, b) || Cross(a, b, c) != 0) return false;
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// Whether segment ab meets edge cd anywhere but at a shared end.
bool Blocks(MapXY a, MapXY b, MapXY c, MapXY d) {
    if (OnSegment(a, b, c) || OnSegment(a, b, d)) return true;
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesRing(MapXY a, MapXY b, const Ring& ring) {
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if (Blocks(a, b, ring[j], ring[i])) return true;
    return false;
}

struct Bridge {
    size_t from, to;  // a corner of the outline so far, a corner of the hole
    double length2;
};

// The shortest bridge from the outline to the hole crossing nothing in
// `rings` (the outline first), else nothing; `shortest` receives the
// shortest of all.
std::optional<Bridge> FindBridge(const Ring& outline, const Ring& hole,
                                 const std::vector<const Ring*>& rings, Bridge& shortest) {
    auto length2 = [&](size_t i, size_t j) {
        const double dx = outline[i].x - hole[j].x, dy = outline[i].y - hole[j].y;
        return dx * dx + dy * dy;
    };
    auto clear = [&](const Bridge& b) {
        const MapXY p = outline[b.from], q = hole[b.to];
        return std::none_of(rings.begin(), rings.end(),
                            [&](const Ring* r) { return CrossesRing(p, q, *r); });
    };
    shortest = {0, 0, length2(0, 0)};
    for (size_t i = 0; i < outline.size(); ++i)
        for (size_t j = 0; j < hole.size(); ++j)
            if (const double d = length2(i, j); d < shortest.length2) shortest = {i, j, d};
    // The shortest of all is mostly clear; else the candidates by length.
    if (clear(shortest)) return shortest;
    std::vector<Bridge> all;
    all.reserve(outline.size() * hole.size());
    for (size_t i = 0; i < outline.size(); ++i)
        for (size_t j = 0; j < hole.size(); ++j) all.push_back({i, j, length2(i, j)});
    auto longer = [](const Bridge& a, const Bridge& b) { return a.length2 > b.length2; };
    std::make_heap(all.begin(), all.end(), longer);
    while (!all.empty()) {
        std::pop_heap(all.begin(), all.end(), longer);
        if (clear(all.back())) return all.back();
        all.pop_back();
    }
    return std::nullopt;
}

// The hole spliced into the outline after corner `b.from`.
void Splice(Ring& outline, const Ring& hole, const Bridge& b) {
    Ring loop;
    loop.reserve(hole.size() + 2);
    for (size_t k = 0; k <= hole.size(); ++k) loop.push_back(hole[(b.to + k) % hole.size()]);
    loop.push_back(outline[b.from]);
    outline.insert(outline.begin() + static_cast<ptrdiff_t>(b.from) + 1, loop.begin(), loop.end());
}

}  // namespace

std::vector<MapXY> BridgeHoles(const std::vector<MapXY>& outer,
                               const std::vector<std::vector<MapXY>>& holes) {
    Ring outline = outer;
    if (outline.size() < 3) return outline;
    // Nearest the outline first: a hole further in may then join it.
    std::vector<std::pair<double, const Ring*>> byDistance;
    for (const Ring& hole : holes) {
        if (hole.size() < 3) continue;
        Bridge shortest{};
        FindBridge(outline, hole, {}, shortest);
        byDistance.emplace_back(shortest.length2, &hole);
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Ring*> waiting;
    waiting.reserve(byDistance.size());
    for (const auto& [distance, hole] : byDistance) waiting.push_back(hole);
    // Each round joins every hole that a clear bridge reaches; a hole
    // screened by others waits for them.
    while (!waiting.empty()) {
        std::vector<const Ring*> screened;
        for (size_t h = 0; h < waiting.size(); ++h) {
            std::vector<const Ring*> rings{&outline};
            for (size_t k = 0; k < waiting.size(); ++k)
                if (k >= h ||
                    std::find(screened.begin(), screened.end(), waiting[k]) != screened.end())
                    rings.push_back(waiting[k]);
            Bridge shortest{};
            if (const std::optional<Bridge> b = FindBridge(outline, *waiting[h], rings, shortest))
                Splice(outline, *waiting[h], *b);
            else
                screened.push_back(waiting[h]);
        }
        if (screened.size() == waiting.size()) {
            for (const Ring* hole : screened) {
                Bridge shortest{};
                FindBridge(outline, *hole, {}, shortest);
                Splice(outline, *hole, shortest);
            }
            break;
        }
        waiting = std::move(screened);
    }
    return outline;
}

}  // namespace osmimport
