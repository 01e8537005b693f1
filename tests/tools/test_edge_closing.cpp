/*
 * Checks that open pieces of an area's outline, cut to the map, are joined along the map's edge
 * into closed rings on the side where the area lies. Each result is judged by its total area, one
 * point it must cover and one it must not, so the rings' starting points and directions do not
 * matter.
 */
#include <gtest/gtest.h>

#include "tools/import/EdgeClosing.h"

namespace {

using osmimport::CloseAlongEdge;
using osmimport::MapRing;

bool Covers(const std::vector<MapRing>& rings, MapXY p) {
    for (const MapRing& r : rings)
        if (RingContains(r, p)) return true;
    return false;
}

// A plain sum: rings that overlapped would be counted twice and miss the expected area.
double Area(const std::vector<MapRing>& rings) {
    double a = 0;
    for (const MapRing& r : rings) a += RingArea(r);
    return a;
}

// A map of 100 x 80; the pieces already cut to it.
TEST(EdgeClosing, PiecesAreClosedAlongTheEdgeOnTheAreasSide) {
    // The whole map is 8000, and the line from (0,20) to (20,0) cuts off 20 * 20 / 2 = 200. The
    // smaller side is taken unless a ring contradicts it: a hole must lie within the area, another
    // outer ring outside it, and either can turn the answer into 7800.
    const struct {
        const char* name;
        std::vector<MapRing> pieces, outers, inners;
        double area;
        MapXY in, out;
        size_t unclosed;
    } cases[] = {
        {"a river across the map, either bank's direction",
         {{{0, 30}, {50, 35}, {100, 30}}, {{0, 50}, {50, 55}, {100, 50}}},
         {},
         {},
         2000,
         {50, 45},
         {50, 10},
         0},
        {"a corner cut off: the smaller side",
         {{{0, 20}, {20, 0}}},
         {},
         {},
         200,
         {5, 5},
         {50, 40},
         0},
        {"a hole says the larger side",
         {{{20, 0}, {0, 20}}},
         {},
         {{{60, 40}, {70, 40}, {70, 50}}},
         8000 - 200,
         {50, 40},
         {5, 5},
         0},
        {"a closed outer ring lies beside it",
         {{{0, 20}, {20, 0}}},
         {{{3, 3}, {6, 3}, {6, 6}}},
         {},
         8000 - 200,
         {90, 70},
         {2, 2},
         0},
        {"the edge's corners are passed",
         {{{30, 0}, {50, 40}, {30, 80}}},
         {},
         {},
         30 * 80 + 20 * 80 / 2.0,
         {40, 40},
         {90, 40},
         0},
        {"a piece ending inside the map is left out",
         {{{0, 20}, {20, 0}}, {{0, 60}, {40, 60}}},
         {},
         {},
         200,
         {5, 5},
         {20, 70},
         1},
    };
    for (const auto& c : cases) {
        const auto closing = CloseAlongEdge(c.pieces, c.outers, c.inners, 100, 80);
        // Counts pieces left out, such as the one ending at (40,60), away from the edge.
        EXPECT_EQ(closing.unclosed, c.unclosed) << c.name;
        EXPECT_NEAR(Area(closing.rings), c.area, 1e-6) << c.name;
        EXPECT_TRUE(Covers(closing.rings, c.in)) << c.name;
        EXPECT_FALSE(Covers(closing.rings, c.out)) << c.name;
        // A piece run the other way closes the same area.
        std::vector<MapRing> reversed = c.pieces;
        for (MapRing& p : reversed) std::reverse(p.begin(), p.end());
        EXPECT_NEAR(Area(CloseAlongEdge(reversed, c.outers, c.inners, 100, 80).rings), c.area, 1e-6)
            << c.name;
    }
}

TEST(EdgeClosing, NothingToCloseGivesNothing) {
    // The closed outer ring only helps to choose a side; it is not handed back among the results.
    const auto closing = CloseAlongEdge({}, {{{10, 10}, {20, 10}, {20, 20}}}, {}, 100, 80);
    EXPECT_TRUE(closing.rings.empty());
    EXPECT_EQ(closing.unclosed, 0u);
}

}  // namespace
