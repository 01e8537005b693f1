/*
 * Checks the search that gives, for each outline, the index of the first listed point inside it,
 * or -1 where there is none. Both puts the same rings and points through FirstPointInside and
 * FirstPointInsideByScan. The table holds each of them to a worked answer, while the random town,
 * whose answers nobody has worked out, holds one to the other.
 */
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "tools/import/AddressMatch.h"

namespace {

using osmimport::FirstPointInside;
using osmimport::FirstPointInsideByScan;
using Ring = std::vector<MapXY>;

// The first corner is not repeated at the end, so the last side is implied; a side of 0 gives four
// equal corners.
Ring Square(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

std::vector<ptrdiff_t> Both(const std::vector<Ring>& rings, const std::vector<MapXY>& points,
                            std::vector<ptrdiff_t>* byScan) {
    // The spans only view the rings, which must stay alive and unchanged through both searches.
    const std::vector<std::span<const MapXY>> outlines(rings.begin(), rings.end());
    *byScan = FirstPointInsideByScan(outlines, points);
    return FirstPointInside(outlines, points);
}

TEST(AddressMatch, FirstPointInsideEachOutline) {
    Ring withHole = Square(0, 0, 10);
    // A hole from (3,3) to (7,7), joined through the outline's first point.
    withHole.push_back(withHole.front());
    for (const MapXY& p : Square(3, 3, 4)) withHole.push_back(p);
    // Back at (3,3), the implied last side runs to (0,0) over the line that led in, so the two
    // cancel and only the hole is cut out.
    withHole.push_back({3, 3});
    const struct {
        const char* name;
        std::vector<Ring> rings;
        std::vector<MapXY> points;
        std::vector<ptrdiff_t> first;
    } cases[] = {
        {"a point inside", {Square(0, 0, 10)}, {{5, 5}}, {0}},
        {"a point outside the box", {Square(0, 0, 10)}, {{11, 5}}, {-1}},
        {"inside the box, outside the ring", {{{0, 0}, {10, 0}, {0, 10}}}, {{9, 9}}, {-1}},
        {"the first point inside wins", {Square(0, 0, 10)}, {{20, 20}, {6, 6}, {4, 4}}, {1}},
        {"overlapping outlines share a point",
         {Square(0, 0, 10), Square(5, 5, 10)},
         {{7, 7}},
         {0, 0}},
        {"a point in a hole is outside", {withHole}, {{5, 5}, {1, 1}}, {1}},
        {"an empty outline asks for nothing", {Ring{}, Square(0, 0, 10)}, {{5, 5}}, {-1, 0}},
        {"no points", {Square(0, 0, 10)}, {}, {-1}},
        {"outlines far apart",
         {Square(0, 0, 1), Square(1e6, 1e6, 1)},
         {{1e6 + 0.5, 1e6 + 0.5}},
         {-1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<ptrdiff_t> byScan;
        EXPECT_EQ(Both(c.rings, c.points, &byScan), c.first) << c.name;
        EXPECT_EQ(byScan, c.first) << c.name;
    }
}

// A town of small houses, some large blocks over them and houses stacked on
// one spot, with points everywhere: the grid finds what the scan finds.
TEST(AddressMatch, GridAgreesWithTheScan) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> where(0, 2000), size(4, 30), big(200, 1500);
    std::vector<Ring> rings;
    rings.reserve(3070);
    for (int i = 0; i < 3000; ++i)
        rings.push_back(Square(where(random), where(random), size(random)));
    for (int i = 0; i < 20; ++i) rings.push_back(Square(where(random), where(random), big(random)));
    // Rings without any area, all on the spot that the last point, (1000, 1000), hits exactly.
    for (int i = 0; i < 50; ++i) rings.push_back(Square(1000, 1000, 0));
    std::vector<MapXY> points;
    points.reserve(20001);
    // Shifted by 100, the points run from -100 to 1900, so some lie beyond every outline.
    for (int i = 0; i < 20000; ++i) points.push_back({where(random) - 100, where(random) - 100});
    points.push_back({1000, 1000});
    std::vector<ptrdiff_t> byScan;
    const std::vector<ptrdiff_t> byGrid = Both(rings, points, &byScan);
    EXPECT_EQ(byGrid, byScan);
    // Two searches that both found nothing would agree as well, so over 1000 of the 3070 outlines
    // must hold a point.
    EXPECT_GT(std::count_if(byGrid.begin(), byGrid.end(), [](ptrdiff_t i) { return i >= 0; }),
              1000);
}

}  // namespace
