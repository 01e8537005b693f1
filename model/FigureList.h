#pragma once

// A layer's figures in file order, each in a slot of its own that never
// moves: slots come in blocks of a fixed count, so a figure's address stays
// the same while more are added, and figure i is found by arithmetic alone.
// Yields a pointer-like handle per figure, as a list of owning pointers would.
//
// A block is aligned to its size and begins with what its figures share
// (their layer, the position of its first), so a figure's Layer and Index
// are found from its address and need no room in its record.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Figures.h"
#include "model/IndexIterator.h"
#include "model/LargeMemory.h"

namespace tarvelin {

// Points at one figure of a list; `Figure` is TFigure or const TFigure.
template <class Figure>
class FigureHandle {
  public:
    explicit FigureHandle(Figure* figure) : figure_(figure) {}
    Figure* get() const { return figure_; }
    Figure* operator->() const { return figure_; }
    Figure& operator*() const { return *figure_; }

  private:
    Figure* figure_;
};

class FigureList {
  public:
    using iterator = IndexIterator<FigureList>;
    using const_iterator = IndexIterator<const FigureList>;

    // The figures of `owner`, which their Layer names.
    explicit FigureList(TLayer* owner = nullptr) : owner_(owner) {}
    ~FigureList() { clear(); }
    FigureList(const FigureList&) = delete;
    FigureList& operator=(const FigureList&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Figure i < size() (checked in debug builds); at() throws std::out_of_range instead.
    FigureHandle<TFigure> operator[](size_t i) { return FigureHandle<TFigure>(At(i)); }
    FigureHandle<const TFigure> operator[](size_t i) const {
        return FigureHandle<const TFigure>(At(i));
    }
    FigureHandle<TFigure> at(size_t i) { return (*this)[Checked(i)]; }
    FigureHandle<const TFigure> at(size_t i) const { return (*this)[Checked(i)]; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // Drops every figure and its slots; the layer's points stay until the layer goes.
    void clear() {
        for (Block* b : blocks_) large_memory::Free(b, kBlockBytes, kBlockBytes);
        blocks_.clear();
        size_ = 0;
    }

    // Gives back the memory under the unused end of the last block, once no
    // more figures come (after a load).
    void Trim() {
        if (blocks_.empty() || size_ % kBlockSlots == 0) return;
        Block& last = *blocks_.back();
        const size_t used = size_ % kBlockSlots;
        large_memory::GiveBack(&last.cells[used], (kBlockSlots - used) * sizeof(FigureSlot));
    }

    // The layer and position of the figure held at `inside`, any address
    // within its record.
    static TLayer* LayerAt(const void* inside) { return BlockOf(inside).layer; }
    static int32_t IndexAt(const void* inside) {
        const Block& b = BlockOf(inside);
        const auto at = reinterpret_cast<uintptr_t>(inside) - reinterpret_cast<uintptr_t>(b.cells);
        return static_cast<int32_t>(b.first + at / sizeof(FigureSlot));
    }

  private:
    friend class TLayer;

    struct alignas(std::max({alignof(TPoligon), alignof(TPoliline), alignof(TText)})) FigureSlot {
        std::byte bytes[std::max({sizeof(TPoligon), sizeof(TPoliline), sizeof(TText)})];
    };
    // A huge page: a dozen blocks for a million figures.
    static constexpr size_t kBlockBytes = large_memory::kHugePage;
    static constexpr uint32_t kMark = 0x46494753;  // tells a block from other memory
    struct BlockHead {
        TLayer* layer;
        uint32_t first;  // the position of its first figure in the list
        uint32_t mark;
    };
    static constexpr size_t kBlockSlots =
        (kBlockBytes - sizeof(BlockHead) - alignof(FigureSlot)) / sizeof(FigureSlot);
    struct Block : BlockHead {
        FigureSlot cells[kBlockSlots];  // not "slots": a word Qt takes
    };
    static_assert(sizeof(Block) <= kBlockBytes);

    static const Block& BlockOf(const void* inside) {
        const auto& b = *reinterpret_cast<const Block*>(reinterpret_cast<uintptr_t>(inside) &
                                                        ~uintptr_t{kBlockBytes - 1});
        assert(b.mark == kMark && "a figure its layer holds");
        return b;
    }

    // A copy of `figure` in the next slot.
    template <class Figure>
    Figure& Append(const Figure& figure) {
        static_assert(sizeof(Figure) <= sizeof(FigureSlot) &&
                      alignof(Figure) <= alignof(FigureSlot));
        if (size_ == blocks_.size() * kBlockSlots) {
            if (size_ > INT32_MAX - kBlockSlots)
                throw std::length_error("a layer holds at most 2^31 - 1 figures");
            blocks_.reserve(blocks_.size() + 1);
            auto* block =
                static_cast<Block*>(::operator new(kBlockBytes, std::align_val_t(kBlockBytes)));
            // Only the head is written: a slot's memory is taken as a figure is put in it.
            block->layer = owner_;
            block->first = static_cast<uint32_t>(size_);
            block->mark = kMark;
            blocks_.push_back(block);
        }
        FigureSlot& slot = blocks_[size_ / kBlockSlots]->cells[size_ % kBlockSlots];
        // Single inheritance without virtual functions: the TFigure part of
        // every kind starts the object, so the slot's address is the figure's.
        Figure* made = ::new (static_cast<void*>(&slot)) Figure(figure);
        ++size_;
        return *made;
    }

    TFigure* At(size_t i) const {
        assert(i < size_);
        FigureSlot& slot = blocks_[i / kBlockSlots]->cells[i % kBlockSlots];
        return std::launder(reinterpret_cast<TFigure*>(&slot));
    }

    size_t Checked(size_t i) const {
        if (i >= size_)
            throw std::out_of_range("figure " + std::to_string(i) + " of " + std::to_string(size_));
        return i;
    }

    TLayer* owner_;
    std::vector<Block*> blocks_;
    size_t size_ = 0;
};

inline TFigure::LayerField::operator TLayer*() const { return FigureList::LayerAt(this); }
inline TFigure::IndexField::operator int32_t() const { return FigureList::IndexAt(this); }

}  // namespace tarvelin
