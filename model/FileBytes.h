#pragma once

// A whole file's bytes, to read through once: mapped from the system's cache
// where it can be, read into memory of its own where it cannot. Nothing is
// zeroed or copied for a mapped file, and its pages go with the object.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace tarvelin {

class FileBytes {
  public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The bytes of the file at `path`, which the caller has found to be a
    // regular file; false when it cannot be opened or read.
    bool Open(const std::filesystem::path& path);
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    void Close();

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::unique_ptr<uint8_t[]> copy_;  // where the file could not be mapped
};

}  // namespace tarvelin
