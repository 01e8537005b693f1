#pragma once

// Finding the address point that gives a building without an address of its
// own its address: the first point, in the points' order, that lies inside
// the building's outline.

#include <cstddef>
#include <span>
#include <vector>

#include "tools/import/Geometry.h"

namespace osmimport {

// For each outline, the index of the first point inside it (within its
// bounding box, edges included, and inside the ring by the alternate rule),
// or -1. An empty outline asks for nothing and gets -1. The outlines' boxes
// go into a uniform grid, so the time grows with the number of outlines and
// points, not with their product.
std::vector<ptrdiff_t> FirstPointInside(std::span<const std::span<const MapXY>> outlines,
                                        std::span<const MapXY> points);

// The same by trying every point for every outline: the reference the grid
// is checked and measured against.
std::vector<ptrdiff_t> FirstPointInsideByScan(std::span<const std::span<const MapXY>> outlines,
                                              std::span<const MapXY> points);

}  // namespace osmimport
