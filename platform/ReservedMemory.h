#pragma once

// Address space reserved for a large scratch picture of which only some
// parts are ever drawn on: pages take memory only once touched, and are
// given back on Release. On systems without anonymous mappings it is
// ordinary memory.

#include <cstddef>

namespace tarvelin {

class ReservedMemory {
  public:
    // With `hugePages`, backed by huge pages where the system gives them on
    // request: for a picture drawn on whole, taken in a few page faults.
    explicit ReservedMemory(size_t bytes, bool hugePages = false);
    ~ReservedMemory();
    ReservedMemory(const ReservedMemory&) = delete;
    ReservedMemory& operator=(const ReservedMemory&) = delete;

    unsigned char* data() const { return data_; }
    // Gives the touched pages back; they read as zero when next touched.
    void Release();

  private:
    unsigned char* data_ = nullptr;
    size_t bytes_ = 0;
    bool mapped_ = false;
};

}  // namespace tarvelin
