#pragma once

// The ranks of the matches found so far, kept to the best few.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/StreetKinds.h"
#include "search/WordAssignment.h"

namespace tarvelin::search {

enum class HouseMatch : uint8_t { StreetAlone, Exact, Prefix };

// Lower is better, member by member in this order: the ranking of matches.
struct Rank {
    WordFit words;
    KindAgreement kind = KindAgreement::Same;
    HouseMatch house = HouseMatch::StreetAlone;
    // Typed words the street's name does not spell as typed, letter case
    // aside: of streets that fold alike, the one spelt as typed first.
    uint8_t unspelt = 0;
    uint32_t street = 0;
    uint32_t houseIndex = 0;  // 0 for the street alone

    auto operator<=>(const Rank&) const = default;
    bool SameEntries(const Rank& o) const {
        return street == o.street && houseIndex == o.houseIndex &&
               (house == HouseMatch::StreetAlone) == (o.house == HouseMatch::StreetAlone);
    }
};

// The best `limit` ranks of distinct entries, best first. Entries that
// several readings of the text find keep their best rank.
class BestRanks {
  public:
    explicit BestRanks(size_t limit) : limit_(limit) {}

    // Whether a rank could still enter; false lets a caller skip the work.
    bool Admits(const Rank& r) const {
        return limit_ > 0 && (ranks_.size() < limit_ || r < ranks_.back());
    }
    void Offer(const Rank& r) {
        const auto same = std::find_if(ranks_.begin(), ranks_.end(),
                                       [&](const Rank& o) { return o.SameEntries(r); });
        if (same != ranks_.end()) {
            if (!(r < *same)) return;
            ranks_.erase(same);
        } else if (!Admits(r)) {
            return;
        } else if (ranks_.size() == limit_) {
            ranks_.pop_back();
        }
        ranks_.insert(std::upper_bound(ranks_.begin(), ranks_.end(), r), r);
    }
    const std::vector<Rank>& ranks() const { return ranks_; }

  private:
    size_t limit_;
    std::vector<Rank> ranks_;
};

}  // namespace tarvelin::search
