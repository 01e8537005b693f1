/*
 * Builds a GEOS polygon from an outline and its holes, asks GEOS for the largest circle inside it
 * and reads centre and radius back from the line GEOS returns. Every GEOS call goes through the
 * one context the finder owns, so that context must outlive each geometry made with it. A refused
 * outline or a failed search ends in an empty result.
 */
#include "tools/import/InscribedCircle.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace osmimport {

struct InscribedCircleFinder::Context {
    GEOSContextHandle_t handle = GEOS_init_r();
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { GEOS_finish_r(handle); }
};

namespace {

// Frees what GEOS made, each kind with its own function.
struct GeometryFree {
    // A copy of the finder's handle, not owned here.
    GEOSContextHandle_t handle;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(handle, g); }
};
using Geometry = std::unique_ptr<GEOSGeometry, GeometryFree>;

// A closed GEOS ring of the points; null when GEOS refuses it.
GEOSGeometry* MakeRing(GEOSContextHandle_t handle, const std::vector<MapXY>& ring) {
    std::vector<double> xy;
    xy.reserve(ring.size() * 2 + 2);
    for (const MapXY& p : ring) xy.insert(xy.end(), {p.x, p.y});
    // GEOS wants a ring to end where it starts, so the first corner is repeated: a square gives 5
    // points, 10 numbers. The ring must not be empty.
    xy.insert(xy.end(), {ring.front().x, ring.front().y});
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_copyFromBuffer_r(handle, xy.data(), ring.size() + 1, 0, 0);
    // The new ring takes over the sequence, so it is not freed here.
    return sequence ? GEOSGeom_createLinearRing_r(handle, sequence) : nullptr;
}

}  // namespace

InscribedCircleFinder::InscribedCircleFinder() : context_(std::make_unique<Context>()) {
    // Faults in an outline come back as a null result; nothing is printed.
    GEOSContext_setErrorMessageHandler_r(context_->handle, nullptr, nullptr);
    GEOSContext_setNoticeMessageHandler_r(context_->handle, nullptr, nullptr);
}

// Defined here because the unique_ptr can only delete Context where that type is complete.
InscribedCircleFinder::~InscribedCircleFinder() = default;

std::optional<Circle> InscribedCircleFinder::Find(const std::vector<MapXY>& outer,
                                                  const std::vector<std::vector<MapXY>>& holes) {
    if (outer.size() < 3) return std::nullopt;
    const GEOSContextHandle_t handle = context_->handle;
    GEOSGeometry* shell = MakeRing(handle, outer);
    if (!shell) return std::nullopt;
    std::vector<GEOSGeometry*> inner;
    for (const std::vector<MapXY>& hole : holes)
        if (hole.size() >= 3)
            if (GEOSGeometry* ring = MakeRing(handle, hole)) inner.push_back(ring);
    // The polygon takes ownership of the shell and the hole rings; only the array of pointers
    // stays ours.
    const Geometry polygon(
        GEOSGeom_createPolygon_r(handle, shell, inner.data(), static_cast<unsigned>(inner.size())),
        GeometryFree{handle});
    if (!polygon) return std::nullopt;

    double minX = outer.front().x, maxX = minX, minY = outer.front().y, maxY = minY;
    for (const MapXY& p : outer) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A 200 by 100 outline is searched to within 10 units; the floor keeps the tolerance above
    // zero when the outline has no extent.
    const double tolerance = std::max(1e-3, std::max(maxX - minX, maxY - minY) / 20);
    const Geometry radius(GEOSMaximumInscribedCircle_r(handle, polygon.get(), tolerance),
                          GeometryFree{handle});
    if (!radius) return std::nullopt;
    // The result is a line from the circle's centre to the nearest boundary point, so its start is
    // the centre and its length the radius.
    const Geometry centre(GEOSGeomGetStartPoint_r(handle, radius.get()), GeometryFree{handle});
    Circle circle;
    if (!centre || !GEOSGeomGetX_r(handle, centre.get(), &circle.centre.x) ||
        !GEOSGeomGetY_r(handle, centre.get(), &circle.centre.y) ||
        !GEOSLength_r(handle, radius.get(), &circle.radius) || !std::isfinite(circle.centre.x) ||
        !std::isfinite(circle.centre.y))
        return std::nullopt;
    return circle;
}

}  // namespace osmimport
