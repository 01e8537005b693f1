#pragma once

// A layer's names, one per figure, as Windows-1251 bytes: all of them in
// one buffer, each followed by its line end, with the end of every name
// kept beside. A loaded layer's buffer is the names file itself, read once
// and never copied.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/IndexIterator.h"

namespace tarvelin {

class NameList {
  public:
    using const_iterator = IndexIterator<const NameList>;
    using iterator = const_iterator;
    using value_type = std::string_view;

    // The most bytes the names of one list take, line ends included: the
    // end of a name is kept in 32 bits.
    static constexpr size_t kLargestText = UINT32_MAX;

    NameList() = default;
    NameList(std::initializer_list<std::string_view> names);

    // The lines of a names file: a line ends at CR LF, a lone CR or a lone
    // LF; a last line without a line end counts; a NUL byte ends the text.
    // Takes the bytes over as the list's buffer. Throws std::length_error
    // for a text beyond kLargestText.
    static NameList FromLines(std::vector<char> text);

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // Name i < size() (checked in debug builds); valid until the list changes.
    std::string_view operator[](size_t i) const {
        assert(i < size());
        const size_t start = Start(i);
        return {text_.data() + start, ends_[i] - start};
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Throws std::length_error when the names would pass kLargestText.
    void push_back(std::string_view name);
    // Puts `name` in the place of name i; the names after it move along.
    void Replace(size_t i, std::string_view name);
    void clear();

    friend bool operator==(const NameList& a, const NameList& b);
    friend bool operator==(const NameList& a, const std::vector<std::string>& b);

  private:
    // Where name i starts: after the line end that follows name i - 1.
    size_t Start(size_t i) const {
        return i == 0 ? 0 : AfterLineEnd(text_.data(), text_.size(), ends_[i - 1]);
    }
    // Where the text after the line end at `end` of text[0, size) starts: CR
    // LF is one line end, a lone CR or LF another.
    static size_t AfterLineEnd(const char* text, size_t size, size_t end) {
        return end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
    }

    std::vector<char> text_;
    std::vector<uint32_t> ends_;
};

}  // namespace tarvelin
