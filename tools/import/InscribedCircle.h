#pragma once

// Where a label fits best in a polygon: the centre of the largest circle
// inside it (its pole of inaccessibility), with GEOS.

#include <memory>
#include <optional>
#include <vector>

#include "tools/import/Geometry.h"

namespace osmimport {

struct Circle {
    MapXY centre;
    double radius = 0;  // map units
};

// Holds a GEOS context: one finder serves one thread.
class InscribedCircleFinder {
  public:
    InscribedCircleFinder();
    ~InscribedCircleFinder();
    InscribedCircleFinder(const InscribedCircleFinder&) = delete;
    InscribedCircleFinder& operator=(const InscribedCircleFinder&) = delete;

    // The largest circle inside the outer ring and outside its holes (rings
    // without their closing point), its centre found to within a twentieth
    // of the polygon's size; nothing for a ring of fewer than three corners
    // or an outline GEOS cannot take.
    std::optional<Circle> Find(const std::vector<MapXY>& outer,
                               const std::vector<std::vector<MapXY>>& holes);

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace osmimport
