#include "search/WordAssignment.h"

#include <tuple>

namespace tarvelin::search {
namespace {

// Depth first over the typed words; a typed text has a handful of words and
// a street's name a few more, so the pairings are few.
class Pairing {
  public:
    Pairing(std::span<const WordMatch> match, size_t typedCount, size_t slotCount)
        : match_(match), typed_(typedCount), slots_(slotCount) {}

    std::optional<WordFit> Best() {
        Search(0, 0, {0, 0, 0}, 0);
        return best_;
    }

  private:
    // What the words paired so far cost: across, typos, prefixes.
    using Cost = std::tuple<unsigned, unsigned, unsigned>;

    void Search(size_t i, uint64_t used, Cost cost, unsigned named) {
        // The costs only grow deeper down; the untyped words are known only at the end.
        if (best_ && Cost{best_->across, best_->typos, best_->prefixes} < cost) return;
        const auto [across, typos, prefixes] = cost;
        if (i == typed_) {
            const WordFit fit{static_cast<uint8_t>(across), static_cast<uint8_t>(typos),
                              static_cast<uint8_t>(prefixes),
                              static_cast<uint8_t>(slots_ - 1 - named)};
            if (!best_ || fit < *best_) best_ = fit;
            return;
        }
        for (size_t j = 0; j < slots_; ++j) {
            const WordMatch m = match_[i * slots_ + j];
            if (m == WordMatch::None || (used & (uint64_t{1} << j))) continue;
            Search(i + 1, used | (uint64_t{1} << j),
                   {across + IsAcross(m), typos + IsTypo(m), prefixes + IsPrefix(m)},
                   named + (j + 1 < slots_));
        }
    }

    std::span<const WordMatch> match_;
    size_t typed_, slots_;
    std::optional<WordFit> best_;
};

}  // namespace

std::optional<WordFit> BestWordFit(std::span<const WordMatch> match, size_t typedCount,
                                   size_t slotCount) {
    if (slotCount == 0 || slotCount > kMostPairedEntryWords ||
        match.size() < typedCount * slotCount)
        return std::nullopt;
    return Pairing(match, typedCount, slotCount).Best();
}

}  // namespace tarvelin::search
