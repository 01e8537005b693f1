/*
 * Reads a bounded file through one descriptor: type and size are checked on the opened file, not
 * on its path, so replacing the path in between does not change what is read. A path that leads
 * nowhere gives Missing, other failures give Refused with a reason. IsRegularOrMissing asks about
 * the path alone and opens nothing.
 */
#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tarvelin {

namespace {

QString SizeText(int64_t bytes) {
    // 65536 gives "64 KiB", 1000 gives "1000 bytes".
    return bytes % 1024 == 0 ? QString("%1 KiB").arg(bytes / 1024) : QString("%1 bytes").arg(bytes);
}

SmallFile Refused(const QString& problem) { return {SmallFile::Status::Refused, {}, problem}; }

QString CannotRead(int error) {
    return "cannot be read: " + QString::fromStdString(std::generic_category().message(error));
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& path, int64_t maxBytes) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOTDIR means a parent in the path is no folder, so nothing can be at the path either.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Refused(CannotRead(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Refused(CannotRead(errno));
    if (!S_ISREG(st.st_mode)) return Refused("is not a regular file");
    if (st.st_size > maxBytes) return Refused("is larger than " + SizeText(maxBytes));
    SmallFile file{SmallFile::Status::Read, {}, {}};
    // One byte beyond the bound tells a file that grew since the fstat.
    file.bytes.resize(static_cast<qsizetype>(maxBytes) + 1);
    qsizetype done = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the file ends or the
    // buffer is full.
    while (done < file.bytes.size()) {
        const ssize_t n = ::read(fd.get(), file.bytes.data() + done,
                                 static_cast<size_t>(file.bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(CannotRead(errno));
        if (n == 0) break;
        done += n;
    }
    if (done > maxBytes) return Refused("is larger than " + SizeText(maxBytes));
    file.bytes.truncate(done);
    return file;
}

bool IsRegularOrMissing(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows links, so a dangling link counts as missing.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(st.st_mode);
}

}  // namespace tarvelin
