#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "search/HouseRuns.h"

using namespace tarvelin;

namespace {

struct Met {
    uint32_t part, number;
};

// Each part's numbers the plain way: once each in the order first met,
// then stably by rank.
std::vector<uint32_t> ListOf(uint32_t part, const std::vector<Met>& met,
                             const std::vector<uint32_t>& ranks) {
    std::vector<uint32_t> list;
    for (const Met& m : met)
        if (m.part == part && std::find(list.begin(), list.end(), m.number) == list.end())
            list.push_back(m.number);
    std::stable_sort(list.begin(), list.end(),
                     [&](uint32_t a, uint32_t b) { return ranks[a] < ranks[b]; });
    return list;
}

void ExpectPlainLists(const std::vector<Met>& met, size_t parts,
                      const std::vector<uint32_t>& ranks) {
    PartHouses houses;
    for (const Met& m : met) houses.Add(m.part, m.number);
    ASSERT_EQ(houses.size(), met.size());
    const HouseRuns runs = HouseRunsOf(houses, parts, ranks);
    ASSERT_EQ(runs.start.size(), parts + 1);
    EXPECT_EQ(runs.start.front(), 0u);
    EXPECT_EQ(runs.start.back(), runs.numbers.size());
    for (uint32_t p = 0; p < parts; ++p) {
        const std::vector<uint32_t> got(runs.numbers.begin() + runs.start[p],
                                        runs.numbers.begin() + runs.start[p + 1]);
        ASSERT_EQ(got, ListOf(p, met, ranks)) << "part " << p;
    }
}

// Random cities of parts and numbers. Ranks are shared by several numbers
// now and then, as "10а" and "10А" share one, and parts range from one
// number to hundreds over few or many ranks, so that both ways of ordering
// a part's numbers are taken.
TEST(HouseRuns, SameAsThePlainWay) {
    const struct {
        const char* name;
        uint32_t parts, numbers, houses,
            ranksPerNumber;  // ranksPerNumber: 1 or more numbers per rank
    } cases[] = {
        {"a street's numbers", 1, 40, 300, 1},
        {"many parts over few numbers", 50, 30, 2000, 1},
        {"few houses under each of many parts over many numbers", 400, 3000, 600, 1},
        {"shared ranks", 20, 60, 1500, 3},
        {"every number sharing one rank", 5, 10, 200, 10},
        {"parts without houses", 30, 20, 10, 1},
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> ranks(c.numbers);
        for (uint32_t n = 0; n < c.numbers; ++n) ranks[n] = n / c.ranksPerNumber;
        std::shuffle(ranks.begin(), ranks.end(), random);
        std::vector<Met> met;
        for (uint32_t k = 0; k < c.houses; ++k)
            met.push_back({static_cast<uint32_t>(random() % c.parts),
                           static_cast<uint32_t>(random() % c.numbers)});
        ExpectPlainLists(met, c.parts, ranks);
    }
}

TEST(HouseRuns, NoHouses) { ExpectPlainLists({}, 3, {}); }

}  // namespace
