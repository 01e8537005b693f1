#include "model/PointStore.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "model/LargeMemory.h"

namespace tarvelin {

PointStore::~PointStore() {
    for (const Block& b : blocks_)
        large_memory::Free(b.data, b.capacity * sizeof(TMyPoint), BlockAlignment(b.capacity));
}

size_t PointStore::BlockAlignment(size_t capacity) {
    return capacity * sizeof(TMyPoint) >= large_memory::kHugePage ? large_memory::kHugePage
                                                                  : alignof(TMyPoint);
}

PointStore::Block& PointStore::NewBlock(size_t capacity) {
    // Left uninitialised: a block's pages are touched only as points are
    // written, so the unused end of the last block costs little memory.
    const size_t bytes = capacity * sizeof(TMyPoint);
    blocks_.push_back({static_cast<TMyPoint*>(large_memory::Allocate(
                           bytes, BlockAlignment(capacity), bytes >= large_memory::kHugePage)),
                       capacity, 0});
    return blocks_.back();
}

std::span<TMyPoint> PointStore::Room(size_t count) {
    if (count > UINT32_MAX) throw std::length_error("a figure holds at most 2^32 - 1 points");
    if (count == 0) return room_ = {};
    if (!blocks_.empty() && blocks_[current_].capacity - blocks_[current_].used >= count) {
        roomBlock_ = current_;
    } else if (!blocks_.empty() && blocks_.back().used == 0 && blocks_.back().capacity >= count) {
        roomBlock_ = blocks_.size() - 1;  // a block made for room that was never kept
    } else {
        // A large figure gets a block of its own, and the current block keeps
        // its free room for the small ones that follow.
        // A store already past its first block grows in huge pages.
        const bool own = count > kBlockPoints / 2;
        NewBlock(own ? count : blocks_.empty() ? kBlockPoints : kLargeBlockPoints);
        roomBlock_ = blocks_.size() - 1;
        if (!own) current_ = roomBlock_;
    }
    Block& b = blocks_[roomBlock_];
    return room_ = {b.data + b.used, count};
}

PointSpan PointStore::Keep(PointSpan points) {
    if (points.empty()) return {};
    if (points.data() != room_.data() || points.size() != room_.size()) {
        const std::span<TMyPoint> room = Room(points.size());
        // memmove: the points may already lie in the room, as a stale copy.
        std::memmove(static_cast<void*>(room.data()), points.data(),
                     points.size() * sizeof(TMyPoint));
    }
    blocks_[roomBlock_].used += room_.size();
    const PointSpan kept(room_.data(), room_.size());
    room_ = {};
    return kept;
}

void PointStore::Trim() {
    room_ = {};
    for (const Block& b : blocks_)
        large_memory::GiveBack(b.data + b.used, (b.capacity - b.used) * sizeof(TMyPoint));
}

}  // namespace tarvelin
