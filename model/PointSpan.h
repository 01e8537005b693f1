#pragma once

// A read-only view of consecutive points: the Points of a polygon or
// polyline, which lie in their layer's point store. The view owns nothing;
// it stays valid as long as what it looks at. The contracts below are
// checked in debug builds.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/MapGeometry.h"

namespace tarvelin {

class PointSpan {
  public:
    PointSpan() = default;
    // At most 2^32 - 1 points: the count is kept in 32 bits, which lets a
    // polyline's width share the span's last 8 bytes.
    PointSpan(const TMyPoint* data, size_t size) : data_(data), size_(static_cast<uint32_t>(size)) {
        assert(size <= UINT32_MAX);
    }
    // Looks at the vector's points, which must outlive the view.
    PointSpan(const std::vector<TMyPoint>& points) : PointSpan(points.data(), points.size()) {}
    PointSpan(std::vector<TMyPoint>&&) = delete;  // a temporary's points would be gone at once

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const TMyPoint* data() const { return data_; }
    // Point i < size(); front and back of a span that is not empty.
    const TMyPoint& operator[](size_t i) const {
        assert(i < size_);
        return data_[i];
    }
    const TMyPoint& front() const {
        assert(!empty());
        return data_[0];
    }
    const TMyPoint& back() const {
        assert(!empty());
        return data_[size_ - 1];
    }
    const TMyPoint* begin() const { return data_; }
    const TMyPoint* end() const { return data_ + size_; }

  private:
    const TMyPoint* data_ = nullptr;
    uint32_t size_ = 0;
};

}  // namespace tarvelin
