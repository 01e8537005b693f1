#pragma once

// The house lists of every street part at once: the house numbers met under
// each part, each once, in the order the lists show them. Parts and numbers
// are ids (TextIds); only the numbers' display ranks (DisplayOrder) are read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelin {

// The numbers met under each part, in the order met, repeats included, kept
// part by part as they come: a part's numbers lie together in blocks of one
// cache line, however the parts' buildings are strewn over the layer.
class PartHouses {
  public:
    void Add(uint32_t part, uint32_t number) {
        if (part >= parts_.size()) parts_.resize(part + 1);
        Part& p = parts_[part];
        if (p.count % kBlock == 0) {
            const auto b = static_cast<uint32_t>(blocks_.size());
            blocks_.emplace_back();
            next_.push_back(kNone);
            (p.count == 0 ? p.first : next_[p.last]) = b;
            p.last = b;
        }
        blocks_[p.last][p.count++ % kBlock] = number;
        ++size_;
    }
    // How many numbers have been added.
    size_t size() const { return size_; }
    // Calls f with each of the part's numbers, in the order met.
    template <class F>
    void ForEachNumberOf(uint32_t part, F f) const {
        if (part >= parts_.size()) return;
        uint32_t left = parts_[part].count;
        for (uint32_t b = parts_[part].first; left > 0; b = next_[b]) {
            const uint32_t n = left < kBlock ? left : kBlock;
            for (uint32_t k = 0; k < n; ++k) f(blocks_[b][k]);
            left -= n;
        }
    }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr uint32_t kBlock = 16;  // 64 bytes
    using Block = std::array<uint32_t, kBlock>;
    struct Part {
        uint32_t first = kNone, last = kNone, count = 0;
    };
    std::vector<Block> blocks_;
    std::vector<uint32_t> next_;  // per block, the part's next block
    std::vector<Part> parts_;
    size_t size_ = 0;
};

// The parts' lists one after another: part p's list is
// numbers[start[p], start[p + 1]).
struct HouseRuns {
    std::vector<uint32_t> numbers;
    std::vector<uint32_t> start;
};

// The lists of parts 0..parts-1: under each part its numbers by rank, those
// of one rank in the order they were first met, a number met again left
// out. numberRanks holds the rank of every number added. Linear in the
// numbers, besides parts with few numbers over a wide range of ranks, whose
// numbers are sorted by comparing.
HouseRuns HouseRunsOf(const PartHouses& houses, size_t parts,
                      const std::vector<uint32_t>& numberRanks);

}  // namespace tarvelin
