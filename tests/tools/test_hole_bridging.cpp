#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/PolygonMeasures.h"
#include "tools/import/HoleBridging.h"

namespace {

using osmimport::BridgeHoles;
using Ring = std::vector<MapXY>;

Ring Box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

bool InsidePolygon(const Ring& outer, const std::vector<Ring>& holes, MapXY p) {
    bool inside = RingContains(outer, p);
    for (const Ring& h : holes) inside = inside && !RingContains(h, p);
    return inside;
}

TEST(HoleBridging, ShortestClearBridgesAndTheSameInside) {
    const struct {
        const char* name;
        Ring outer;
        std::vector<Ring> holes;
        double bridges;  // the length of the bridges, each counted once
    } cases[] = {
        {"no hole", Box(0, 0, 100, 100), {}, 0},
        {"a hole near the right wall joins it, not the first corner",
         Box(0, 0, 100, 100),
         {Box(80, 40, 90, 60)},
         std::hypot(10, 40)},
        // The bar screens the small hole from the outline's corners: the small
        // hole joins the bar's corner, the bar the nearest corner.
        {"a hole screened by another joins it",
         Box(0, 0, 100, 100),
         {Box(45, 25, 55, 35), Box(10, 10, 90, 20)},
         std::hypot(10, 10) + std::hypot(35, 5)},
        // A slot cut from the top lies between the hole and the corner nearest it.
        {"a bridge never crosses a wall",
         {{0, 0},
          {60, 0},
          {60, 30},
          {62, 30},
          {62, 10},
          {64, 10},
          {64, 0},
          {100, 0},
          {100, 100},
          {0, 100}},
         {Box(50, 5, 58, 12)},
         std::hypot(2, 5)},
    };
    for (const auto& c : cases) {
        const Ring bridged = BridgeHoles(c.outer, c.holes);
        size_t corners = c.outer.size();
        for (const Ring& h : c.holes) corners += h.size() + 2;
        EXPECT_EQ(bridged.size(), corners) << c.name;
        EXPECT_NEAR(fixture::BridgeAndOutlineLength(bridged).first, c.bridges, 1e-9) << c.name;
        // Filled with the alternate rule, the outline covers what the rings do.
        for (double y = 0.5; y < 100; y += 3)
            for (double x = 0.5; x < 100; x += 3)
                ASSERT_EQ(RingContains(bridged, {x, y}), InsidePolygon(c.outer, c.holes, {x, y}))
                    << c.name << " at " << x << "," << y;
        // Every bridge runs inside the polygon.
        for (size_t i = 0; i < bridged.size(); ++i)
            for (size_t j = 0; j < bridged.size(); ++j) {
                const MapXY a = bridged[i], b = bridged[(i + 1) % bridged.size()];
                const MapXY c2 = bridged[j], d = bridged[(j + 1) % bridged.size()];
                if (a.x == d.x && a.y == d.y && b.x == c2.x && b.y == c2.y) {
                    EXPECT_TRUE(InsidePolygon(c.outer, c.holes, {(a.x + b.x) / 2, (a.y + b.y) / 2}))
                        << c.name;
                }
            }
    }
}

}  // namespace
