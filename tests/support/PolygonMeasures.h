#pragma once

// Measures of the polygons the import writes, for tests that check them.

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace fixture {

// The length of the edges a closed outline runs along both ways (the
// bridges to its holes), counted once, and the length of all its edges.
template <class Point>
std::pair<double, double> BridgeAndOutlineLength(const std::vector<Point>& ring) {
    std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, int> edges;
    double total = 0;
    auto key = [](const Point& p) { return std::pair<double, double>(p.x, p.y); };
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        total += std::hypot(b.x - a.x, b.y - a.y);
        ++edges[{key(a), key(b)}];
    }
    double doubled = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (back != edges.end() && edge.first < edge.second)
            doubled +=
                std::min(count, back->second) * std::hypot(edge.second.first - edge.first.first,
                                                           edge.second.second - edge.first.second);
    }
    return {doubled, total};
}

}  // namespace fixture
