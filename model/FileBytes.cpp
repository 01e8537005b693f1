/*
 * Holds a whole file's bytes, by a read-only mapping where mmap exists and otherwise by a buffer
 * filled from a stream. Open lets go of what was held before, then tries the mapping and falls
 * back to the buffer. Close undoes either route, told apart by mapped_.
 */
#include "model/FileBytes.h"

#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TARVELIN_HAVE_MMAP 1
#endif

namespace tarvelin {

FileBytes::~FileBytes() { Close(); }

void FileBytes::Close() {
#ifdef TARVELIN_HAVE_MMAP
    // Needs the address and length as mapped, so it comes before both are reset.
    if (mapped_) munmap(const_cast<uint8_t*>(data_), size_);
#endif
    mapped_ = false;
    copy_.reset();
    data_ = nullptr;
    size_ = 0;
}

bool FileBytes::Open(const std::filesystem::path& path) {
    Close();
#ifdef TARVELIN_HAVE_MMAP
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool sized = fstat(fd, &st) == 0 && st.st_size >= 0;
    // mmap refuses a length of zero, so an empty file skips it and succeeds below with null data.
    if (sized && st.st_size > 0) {
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        flags |= MAP_POPULATE;  // read through at once: map every page now
#endif
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, flags, fd, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<const uint8_t*>(p);
            size_ = static_cast<size_t>(st.st_size);
            // The mapping outlives the descriptor, which is closed next either way.
            mapped_ = true;
        }
    }
    ::close(fd);
    if (!sized) return false;
    if (mapped_ || st.st_size == 0) return true;
#endif
    // Not mapped: read into memory of its own.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    copy_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(copy_.get()), size)) return false;
    // Set only after a full read, so a failed one leaves size() at 0.
    data_ = copy_.get();
    size_ = static_cast<size_t>(size);
    return true;
}

}  // namespace tarvelin
