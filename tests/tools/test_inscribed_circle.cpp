/*
 * Checks the circle the finder places in an outline with holes against a known radius for each
 * shape. That radius may be off by a share of the outline's size, but the centre must lie inside
 * the outline and outside its holes. The helpers measure the centre's distance to the edges on
 * their own, so the finder's radius is not merely compared with itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/import/InscribedCircle.h"

namespace {

using osmimport::Circle;
using osmimport::InscribedCircleFinder;
using Ring = std::vector<MapXY>;

// Clamping t to 0..1 keeps the nearest point on the segment; a and b must differ, or the division
// is 0/0.
double DistanceToSegment(MapXY p, MapXY a, MapXY b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The modulo joins the last corner to the first, so a ring must not repeat its first point.
double DistanceToRings(MapXY p, const std::vector<Ring>& rings) {
    double d = INFINITY;
    for (const Ring& r : rings)
        for (size_t i = 0; i < r.size(); ++i)
            d = std::min(d, DistanceToSegment(p, r[i], r[(i + 1) % r.size()]));
    return d;
}

TEST(InscribedCircle, TheLargestCircleInsideTheOutline) {
    const struct {
        const char* name;
        Ring outer;
        std::vector<Ring> holes;
        double radius;
    } cases[] = {
        {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, 5},
        {"a long house", {{0, 0}, {40, 0}, {40, 8}, {0, 8}}, {}, 4},
        // The centroid of a U lies in its gap, outside it.
        {"a U",
         {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}},
         {},
         5},
        {"a courtyard block",
         {{0, 0}, {60, 0}, {60, 60}, {0, 60}},
         {{{12, 12}, {48, 12}, {48, 48}, {12, 48}}},
         6},
    };
    InscribedCircleFinder finder;
    for (const auto& c : cases) {
        const std::optional<Circle> circle = finder.Find(c.outer, c.holes);
        ASSERT_TRUE(circle) << c.name;
        // Found to within a twentieth of the size: the radius, and the centre's room.
        const double size = std::max(c.outer[2].x, c.outer[2].y);
        // For the U the size is 30, so a radius from 3.5 to 6.5 passes.
        EXPECT_NEAR(circle->radius, c.radius, size / 20) << c.name;
        EXPECT_TRUE(RingContains(c.outer, circle->centre)) << c.name;
        for (const Ring& h : c.holes) EXPECT_FALSE(RingContains(h, circle->centre)) << c.name;
        std::vector<Ring> rings{c.outer};
        rings.insert(rings.end(), c.holes.begin(), c.holes.end());
        // The tolerance is tight here: a centre may be slightly off the best spot, but the radius
        // must fit that centre.
        EXPECT_NEAR(DistanceToRings(circle->centre, rings), circle->radius, 1e-6) << c.name;
    }
}

TEST(InscribedCircle, NoCircleInLessThanATriangle) {
    InscribedCircleFinder finder;
    EXPECT_FALSE(finder.Find({{0, 0}, {1, 1}}, {}));
    EXPECT_FALSE(finder.Find({}, {}));
}

}  // namespace
