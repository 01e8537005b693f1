#pragma once

// Walks a list that hands out its entries by value, by position: figure
// handles, name views. `List` is the list type, const for a list read only.

#include <cstddef>
#include <iterator>
#include <utility>

namespace tarvelin {

template <class List>
class IndexIterator {
  public:
    using value_type = decltype(std::declval<List&>()[std::size_t{}]);
    using reference = value_type;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;

    IndexIterator(List* list, std::size_t at) : list_(list), at_(at) {}
    value_type operator*() const { return (*list_)[at_]; }
    IndexIterator& operator++() {
        ++at_;
        return *this;
    }
    IndexIterator operator++(int) {
        IndexIterator before = *this;
        ++at_;
        return before;
    }
    friend bool operator==(const IndexIterator&, const IndexIterator&) = default;

  private:
    List* list_;
    std::size_t at_;
};

}  // namespace tarvelin
