/*
 * Checks how JoinRuns sorts the runs of an area's members into closed outer rings, closed inner
 * rings and open chains. Each row feeds it runs out of order or reversed, and compares the counts
 * and sizes it leaves in an OsmCutArea.
 */
#include <gtest/gtest.h>

#include "tools/import/RingAssembly.h"

namespace {

using osmimport::LonLat;
using osmimport::LonLatRing;
using osmimport::MemberRun;
using osmimport::OsmCutArea;

TEST(RingAssembly, RunsMeetingAtTheirEndsJoin) {
    const LonLat a{0, 0}, b{1, 0}, c{1, 1}, d{0, 1}, e{5, 5}, f{6, 5}, g{7, 6};
    const struct {
        const char* name;
        std::vector<MemberRun> runs;
        size_t outers, inners, chains;
        size_t chainPoints;  // of the first chain
    } cases[] = {
        {"two runs close a ring", {{{a, b, c}}, {{c, d, a}}}, 1, 0, 0, 0},
        {"a run the other way round", {{{a, b, c}}, {{a, d, c}}}, 1, 0, 0, 0},
        {"a ring of inner runs is a hole", {{{a, b, c}, true}, {{c, d, a}, true}}, 0, 1, 0, 0},
        {"a ring whole in one run", {{{a, b, c, d, a}}}, 1, 0, 0, 0},
        {"runs that do not close make a chain", {{{b, c}}, {{a, b}}, {{c, d}}}, 0, 0, 1, 4},
        {"a ring and a chain apart", {{{a, b, c}}, {{e, f}}, {{c, d, a}}, {{g, f}}}, 1, 0, 1, 3},
    };
    for (const auto& row : cases) {
        OsmCutArea area;
        osmimport::JoinRuns(row.runs, area);
        EXPECT_EQ(area.outers.size(), row.outers) << row.name;
        EXPECT_EQ(area.inners.size(), row.inners) << row.name;
        // Fatal, since front() below needs a chain to be there.
        ASSERT_EQ(area.chains.size(), row.chains) << row.name;
        // A closed ring is kept without its first point repeated: the run a, b, c, d, a has five
        // points and gives a ring of four.
        for (const LonLatRing& ring : area.outers) EXPECT_EQ(ring.size(), 4u) << row.name;
        if (row.chains) {
            EXPECT_EQ(area.chains.front().size(), row.chainPoints) << row.name;
        }
    }
}

}  // namespace
