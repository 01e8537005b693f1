#pragma once

// The points of a layer's polygons and polylines, each figure's points
// consecutive, in blocks that never move: a figure's Points stay valid
// while more figures are added, and a million figures make a few dozen
// allocations instead of a million.

#include <cstddef>
#include <span>
#include <vector>

#include "model/MapGeometry.h"
#include "model/PointSpan.h"

namespace tarvelin {

class PointStore {
  public:
    PointStore() = default;
    PointStore(const PointStore&) = delete;
    PointStore& operator=(const PointStore&) = delete;
    ~PointStore();

    // Consecutive room for `count` points, to be written in place and then
    // kept. Room not kept is handed out again by the next call. Throws
    // std::length_error beyond 2^32 - 1 points.
    std::span<TMyPoint> Room(size_t count);

    // Keeps `points` for a figure: the room Room gave last is kept as it
    // stands, any other points are copied in. Returns where they now lie.
    PointSpan Keep(PointSpan points);

    // Gives back the memory under the unused ends of its blocks, once no
    // more points come (after a load).
    void Trim();

  private:
    struct Block {
        TMyPoint* data;
        size_t capacity;
        size_t used;
    };
    // 64K points, 512 KB, for the first block; a huge page of them for the
    // blocks after it.
    static constexpr size_t kBlockPoints = size_t{1} << 16;
    static constexpr size_t kLargeBlockPoints = (size_t{2} << 20) / sizeof(TMyPoint);

    Block& NewBlock(size_t capacity);
    static size_t BlockAlignment(size_t capacity);

    std::vector<Block> blocks_;
    size_t current_ = 0;    // the block that small figures fill, once there is one
    size_t roomBlock_ = 0;  // the block of the room handed out last
    std::span<TMyPoint> room_;
};

}  // namespace tarvelin
