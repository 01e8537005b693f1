#pragma once

// A layer's figures in file order, each in a slot of its own that never
// moves: slots come in blocks of a fixed count, so a figure's address stays
// the same while more are added, and figure i is found by arithmetic alone.
// Yields a pointer-like handle per figure, as a list of owning pointers would.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Figures.h"
#include "model/IndexIterator.h"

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

    FigureList() = default;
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
        blocks_.clear();
        size_ = 0;
    }

  private:
    friend class TLayer;

    // 4096 slots of 40 bytes: blocks of 160 KB, few enough for a million
    // figures and small enough that a layer of a few wastes little.
    static constexpr size_t kBlockSlots = 4096;
    struct alignas(std::max({alignof(TPoligon), alignof(TPoliline), alignof(TText)})) FigureSlot {
        std::byte bytes[std::max({sizeof(TPoligon), sizeof(TPoliline), sizeof(TText)})];
    };

    // A copy of `figure` in the next slot. The layer sets its Layer and Index.
    template <class Figure>
    Figure& Append(const Figure& figure) {
        static_assert(sizeof(Figure) <= sizeof(FigureSlot) &&
                      alignof(Figure) <= alignof(FigureSlot));
        if (size_ == blocks_.size() * kBlockSlots)
            blocks_.push_back(std::make_unique_for_overwrite<FigureSlot[]>(kBlockSlots));
        FigureSlot& slot = blocks_[size_ / kBlockSlots][size_ % kBlockSlots];
        // Single inheritance without virtual functions: the TFigure part of
        // every kind starts the object, so the slot's address is the figure's.
        Figure* made = ::new (static_cast<void*>(&slot)) Figure(figure);
        ++size_;
        return *made;
    }

    TFigure* At(size_t i) const {
        assert(i < size_);
        FigureSlot& slot = blocks_[i / kBlockSlots][i % kBlockSlots];
        return std::launder(reinterpret_cast<TFigure*>(&slot));
    }

    size_t Checked(size_t i) const {
        if (i >= size_)
            throw std::out_of_range("figure " + std::to_string(i) + " of " + std::to_string(size_));
        return i;
    }

    std::vector<std::unique_ptr<FigureSlot[]>> blocks_;
    size_t size_ = 0;
};
