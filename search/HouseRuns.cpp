#include "search/HouseRuns.h"

#include <algorithm>
#include <bit>
#include <utility>

void PartHouses::AppendNumbersOf(uint32_t part, std::vector<uint32_t>& out) const {
    if (part >= parts_.size()) return;
    uint32_t left = parts_[part].count;
    for (uint32_t b = parts_[part].first; left > 0; b = blocks_[b].next) {
        const uint32_t n = std::min(left, kBlock);
        out.insert(out.end(), blocks_[b].numbers, blocks_[b].numbers + n);
        left -= n;
    }
}

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// A rank and a place in the order met, ordered as a list orders its houses.
uint64_t Keyed(uint32_t rank, uint32_t place) { return uint64_t{rank} << 32 | place; }
uint32_t Place(uint64_t key) { return static_cast<uint32_t>(key); }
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
    runs.start.assign(parts + 1, 0);
    std::vector<uint64_t> present((ranks + 63) / 64, 0);  // a bit per rank
    std::vector<uint32_t> lastPart(numberRanks.size(), kNone);
    std::vector<uint32_t> met;  // the part's numbers in the order met
    std::vector<uint64_t> keyed;
    // A number once per part: the first meeting, which the order met puts first.
    const auto addOnce = [&](uint32_t p, uint32_t number) {
        if (lastPart[number] == p) return;
        lastPart[number] = p;
        runs.numbers.push_back(number);
    };
    for (uint32_t p = 0; p < parts; ++p) {
        met.clear();
        keyed.clear();
        houses.AppendNumbersOf(p, met);
        uint32_t low = kNone, high = 0;
        for (const uint32_t n : met) {
            low = std::min(low, numberRanks[n]);
            high = std::max(high, numberRanks[n]);
        }
        if (met.empty()) {
        } else if (high / 64 - low / 64 + 1 > 2 * met.size()) {
            // Few numbers over many ranks: sorted by comparing, they cost less
            // than a walk over the ranks between.
            for (uint32_t k = 0; k < met.size(); ++k)
                keyed.push_back(Keyed(numberRanks[met[k]], k));
            std::sort(keyed.begin(), keyed.end());
            for (const uint64_t key : keyed) addOnce(p, met[Place(key)]);
        } else {
            // A bit per rank met, read back in rank order: a rank's number
            // once, without comparing.
            for (uint32_t k = 0; k < met.size(); ++k) {
                const uint32_t r = numberRanks[met[k]];
                present[r / 64] |= uint64_t{1} << (r % 64);
                if (shared[r]) keyed.push_back(Keyed(r, k));
            }
            std::sort(keyed.begin(), keyed.end());
            size_t next = 0;
            for (uint32_t w = low / 64; w <= high / 64; ++w)
                for (uint64_t bits = std::exchange(present[w], 0); bits != 0; bits &= bits - 1) {
                    const uint32_t r = w * 64 + static_cast<uint32_t>(std::countr_zero(bits));
                    if (!shared[r]) {
                        runs.numbers.push_back(numberOfRank[r]);
                        continue;
                    }
                    for (; next < keyed.size() && Rank(keyed[next]) == r; ++next)
                        addOnce(p, met[Place(keyed[next])]);
                }
        }
        runs.start[p + 1] = static_cast<uint32_t>(runs.numbers.size());
    }
    return runs;
}
