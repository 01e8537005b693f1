#include "model/NameList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tarvelin {

namespace {

void CheckLength(size_t size) {
    if (size > NameList::kLargestText) throw std::length_error("the names of a layer pass 4 GiB");
}

// Position of the first CR or LF at or after `i`, or `size`. Looks at eight
// bytes at a time: a name is mostly bytes that are neither.
size_t NextLineEnd(const char* text, size_t i, size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, text + i, 8);
            const uint64_t lf = w ^ (kOnes * '\n'), cr = w ^ (kOnes * '\r');
            // High bit set in each byte that is zero in lf or cr. A byte after
            // such a byte may be marked falsely, so only the lowest counts.
            const uint64_t ends = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
            if (ends) return i + static_cast<size_t>(std::countr_zero(ends)) / 8;
        }
    }
    while (i < size && text[i] != '\r' && text[i] != '\n') ++i;
    return i;
}

}  // namespace

NameList::NameList(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) push_back(n);
}

NameList NameList::FromLines(std::vector<char> text) {
    NameList list;
    // memchr is not to be given the null data of an empty text.
    const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
    if (nul) {
        text.resize(static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
        text.shrink_to_fit();  // what lay beyond the NUL may have been most of it
    }
    CheckLength(text.size());
    const char* const begin = text.data();
    const size_t size = text.size();
    size_t start = 0;
    while (start < size) {
        const size_t end = NextLineEnd(begin, start, size);
        list.ends_.push_back(static_cast<uint32_t>(end));
        if (end == size) break;
        start = AfterLineEnd(begin, size, end);
    }
    list.ends_.shrink_to_fit();
    list.text_ = std::move(text);
    return list;
}

void NameList::push_back(std::string_view name) {
    // The name before gets its line end now if the list came from a file
    // whose last line had none.
    const bool ended = ends_.empty() || ends_.back() < text_.size();
    CheckLength(text_.size() + !ended + name.size());
    if (!ended) text_.push_back('\n');
    text_.insert(text_.end(), name.begin(), name.end());
    ends_.push_back(static_cast<uint32_t>(text_.size()));
    text_.push_back('\n');
}

void NameList::Replace(size_t i, std::string_view name) {
    const size_t start = Start(i), end = ends_.at(i);
    CheckLength(text_.size() - (end - start) + name.size());
    const std::vector<char>::iterator at = text_.begin() + static_cast<std::ptrdiff_t>(start);
    text_.erase(at, at + static_cast<std::ptrdiff_t>(end - start));
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(start), name.begin(), name.end());
    const int64_t moved = static_cast<int64_t>(name.size()) - static_cast<int64_t>(end - start);
    for (size_t k = i; k < ends_.size(); ++k)
        ends_[k] = static_cast<uint32_t>(static_cast<int64_t>(ends_[k]) + moved);
}

void NameList::clear() {
    text_.clear();
    ends_.clear();
}

bool operator==(const NameList& a, const NameList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const NameList& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace tarvelin
