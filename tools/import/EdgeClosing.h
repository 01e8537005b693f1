#pragma once

// Closing an area that the map's rectangle cuts: the open pieces of its
// outline, each running from the rectangle's edge across the map and back to
// the edge, are joined along the edge into rings. Between two ends that
// follow each other along the edge, the edge lies alternately inside the
// area and outside it, so only two ways of closing are possible; the area's
// rings that close by themselves choose between them, else the one that
// covers less of the map does.

#include <cstddef>
#include <vector>

#include "tools/import/Geometry.h"

namespace osmimport {

using MapRing = std::vector<MapXY>;

struct EdgeClosing {
    std::vector<MapRing> rings;  // each without the point that closes it
    size_t unclosed = 0;         // pieces left out: an end of theirs lies inside the map
};

// `pieces` are polylines already cut to [0, w] x [0, h]; `outers` and
// `inners` the area's own closed rings there, which say on which side of the
// pieces the area lies: a closed outer ring lies outside what is closed
// here, a hole inside it.
EdgeClosing CloseAlongEdge(const std::vector<MapRing>& pieces, const std::vector<MapRing>& outers,
                           const std::vector<MapRing>& inners, double w, double h);

}  // namespace osmimport
