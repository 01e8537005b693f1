#pragma once

// One outline for a polygon with holes, as the layer files hold polygons:
// each hole joined to the outline by a bridge drawn there and back, which
// the alternate fill rule leaves unfilled on both sides.

#include <vector>

#include "tools/import/Geometry.h"

namespace osmimport {

// The outer ring with every hole spliced in, the holes nearest the outline
// first. Each hole is joined by the
// shortest segment between one of its corners and a corner of the outline
// grown so far that crosses no edge of the outline or of any hole, so the
// bridge stays short and inside the polygon; a hole that no such segment
// reaches takes the shortest segment of all.
std::vector<MapXY> BridgeHoles(const std::vector<MapXY>& outer,
                               const std::vector<std::vector<MapXY>>& holes);

}  // namespace osmimport
