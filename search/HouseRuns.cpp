#include "search/HouseRuns.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tarvelin {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// A rank and a place in the order met, ordered as a list orders its houses.
uint64_t Keyed(uint32_t rank, uint32_t place) { return uint64_t{rank} << 32 | place; }
uint32_t Rank(uint64_t key) { return static_cast<uint32_t>(key >> 32); }

}  // namespace

HouseRuns HouseRunsOf(const PartHouses& houses, size_t parts,
                      const std::vector<uint32_t>& numberRanks) {
    const size_t ranks =
        numberRanks.empty() ? 0 : *std::max_element(numberRanks.begin(), numberRanks.end()) + 1;
    // The number of each rank; ranks that several numbers share ("10а" and
    // "10А") have their numbers told apart by the order met.
    std::vector<uint32_t> numberOfRank(ranks, kNone);
    std::vector<uint8_t> shared(ranks, 0);
    for (uint32_t n = 0; n < numberRanks.size(); ++n) {
        uint32_t& of = numberOfRank[numberRanks[n]];
        if (of != kNone) shared[numberRanks[n]] = 1;
        of = n;
    }

    HouseRuns runs;
    runs.numbers.resize(houses.size());
    runs.start.assign(parts + 1, 0);
    uint32_t* const listed = runs.numbers.data();
    uint32_t count = 0;                                   // numbers listed so far
    std::vector<uint64_t> present((ranks + 63) / 64, 0);  // a bit per rank
    std::vector<uint32_t> lastPart(numberRanks.size(), kNone);
    // A part's numbers keyed by rank and place in the order met: all of
    // them for a part sorted by comparing, else those of shared ranks.
    std::vector<std::pair<uint64_t, uint32_t>> keyed;
    // A number once per part: the first meeting, which the order met puts first.
    const auto addOnce = [&](uint32_t p, uint32_t number) {
        if (lastPart[number] == p) return;
        lastPart[number] = p;
        listed[count++] = number;
    };
    for (uint32_t p = 0; p < parts; ++p) {
        keyed.clear();
        // A bit per rank met, read back in rank order: a rank's number once,
        // without comparing.
        uint32_t low = kNone, high = 0, place = 0;
        houses.ForEachNumberOf(p, [&](uint32_t n) {
            const uint32_t r = numberRanks[n];
            present[r / 64] |= uint64_t{1} << (r % 64);
            if (shared[r]) keyed.push_back({Keyed(r, place), n});
            low = std::min(low, r);
            high = std::max(high, r);
            ++place;
        });
        if (place == 0) {
        } else if (high / 64 - low / 64 + 1 > 2 * size_t{place}) {
            // Few numbers over many ranks: sorted by comparing, they cost less
            // than a walk over the ranks between.
            keyed.clear();
            place = 0;
            houses.ForEachNumberOf(p, [&](uint32_t n) {
                present[numberRanks[n] / 64] = 0;
                keyed.push_back({Keyed(numberRanks[n], place++), n});
            });
            std::sort(keyed.begin(), keyed.end());
            for (const auto& [key, number] : keyed) addOnce(p, number);
        } else {
            std::sort(keyed.begin(), keyed.end());
            auto next = keyed.begin();
            for (uint32_t w = low / 64; w <= high / 64; ++w)
                for (uint64_t bits = std::exchange(present[w], 0); bits != 0; bits &= bits - 1) {
                    const uint32_t r = w * 64 + static_cast<uint32_t>(std::countr_zero(bits));
                    if (!shared[r]) {
                        listed[count++] = numberOfRank[r];
                        continue;
                    }
                    for (; next != keyed.end() && Rank(next->first) == r; ++next)
                        addOnce(p, next->second);
                }
        }
        runs.start[p + 1] = count;
    }
    runs.numbers.resize(count);
    return runs;
}

}  // namespace tarvelin
