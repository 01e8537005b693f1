#include "tools/import/OutputFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

namespace fs = std::filesystem;

namespace osmimport {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Returns 0 or the errno of close(), which may be the first to report a
    // full disk on file systems that write back late.
    int Close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

FileDescriptor OpenFolder(const fs::path& folder) {
    return FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

[[noreturn]] void Fail(const fs::path& target, int error, const std::string& after = "") {
    throw OutputFolderError(target.string() + ": " + std::strerror(error) + after);
}

// What a failure message adds when `folder` was not touched.
std::string LeftAsItWas(const fs::path& folder) {
    return "; " + folder.string() + " is left as it was";
}

// Returns 0 or the errno of the first call that failed.
int WriteSynced(int folderFd, const std::string& name, const std::string& bytes) {
    FileDescriptor fd(
        ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid()) return errno;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return errno;
    return fd.Close();
}

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file an import writes first into every folder it makes or displaces,
// naming its process: a folder beside the path is swept only when it holds
// one of a process that no longer runs.
constexpr const char* kMarkerName = ".tarvelin-import";
constexpr std::string_view kMarkerPrefix = "tarvelin-import pid ";

std::string MarkerText() { return std::string(kMarkerPrefix) + std::to_string(::getpid()) + "\n"; }

// Writes the marker into the folder, synced; 0 or the errno.
int WriteMarker(int folderFd) { return WriteSynced(folderFd, kMarkerName, MarkerText()); }

// The process the folder's marker names, or nothing without a marker of ours.
std::optional<pid_t> MarkerProcess(int folderFd) {
    FileDescriptor fd(::openat(folderFd, kMarkerName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return std::nullopt;
    char text[64];
    const ssize_t n = ::read(fd.get(), text, sizeof text);
    if (n <= 0) return std::nullopt;
    std::string_view marker(text, static_cast<size_t>(n));
    if (!marker.starts_with(kMarkerPrefix) || !marker.ends_with('\n')) return std::nullopt;
    const std::string_view digits =
        marker.substr(kMarkerPrefix.size(), marker.size() - kMarkerPrefix.size() - 1);
    if (!AllDigits(digits) || digits.size() > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(digits)));
}

// Whether the import that made the folder has ended: its process no longer
// runs, or it is this one (whose imports under way hold their folder's lock).
bool MadeByAnEndedImport(int folderFd) {
    const std::optional<pid_t> pid = MarkerProcess(folderFd);
    if (!pid || *pid <= 0) return false;
    return *pid == ::getpid() || (::kill(*pid, 0) != 0 && errno == ESRCH);
}

}  // namespace

OutputFolder::OutputFolder(const std::string& path, std::vector<std::string> ownNames,
                           FolderFaultHook faults)
    : ownNames_(std::move(ownNames)), faults_(std::move(faults)) {
    std::string given = path;
    while (given.size() > 1 && given.back() == '/') given.pop_back();
    path_ = given;
    name_ = path_.filename().string();
    if (given.empty() || name_.empty() || name_ == "." || name_ == "..") {
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(fs::absolute(path_, ec), ec);
        throw OutputFolderError(path + ": cannot be swapped for a new folder; name the folder " +
                                (ec || real.filename().empty() ? std::string("by its own name")
                                                               : "itself, as " + real.string()));
    }
    parent_ = path_.parent_path();
    if (parent_.empty()) parent_ = ".";
    Inspect();
}

int OutputFolder::Fault(FolderStep step, const fs::path& target) const {
    return faults_ ? faults_(step, target) : 0;
}

std::optional<std::string> OutputFolder::ForeignEntry(const fs::path& folder) const {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool own = name == kMarkerName ||
                         std::find(ownNames_.begin(), ownNames_.end(), name) != ownNames_.end();
        if (!own || it->is_symlink(ec) || !it->is_regular_file(ec)) return name;
    }
    if (ec) return std::string();
    return std::nullopt;
}

OutputFolder::State OutputFolder::Inspect() const {
    struct stat own {};
    if (::lstat(path_.c_str(), &own) != 0) {
        if (errno == ENOENT) return State::Missing;
        Fail(path_, errno);
    }
    if (S_ISLNK(own.st_mode))
        throw OutputFolderError(path_.string() +
                                ": is a symbolic link; name the folder it points to. It is left "
                                "as it is");
    if (!S_ISDIR(own.st_mode))
        throw OutputFolderError(path_.string() +
                                ": is a file, not a folder; it is left as it is. Name a new or "
                                "empty folder, or a map folder to replace");
    struct stat parent {};
    if (::stat(parent_.c_str(), &parent) != 0) Fail(parent_, errno);
    if (parent.st_dev != own.st_dev)
        throw OutputFolderError(path_.string() +
                                ": is a mount point and cannot be swapped for a new folder; name "
                                "a folder inside it");
    std::error_code ec;
    fs::directory_iterator listing(path_, ec);
    if (ec) Fail(path_, ec.value());
    if (const auto foreign = ForeignEntry(path_))
        throw OutputFolderError(path_.string() + ": holds \"" + *foreign +
                                "\", which is no map's file; it is left as it is. Name a new or "
                                "empty folder, or a map folder to replace");
    return State::Replaceable;
}

fs::path OutputFolder::SiblingName(const char* kind) const {
    std::random_device random;
    return parent_ / (name_ + "." + kind + "-" + std::to_string(random()));
}

std::optional<std::string> OutputFolder::Replace(const std::vector<FolderFile>& files,
                                                 const FolderCheck& check) {
    State state = Inspect();
    const std::string unchanged = LeftAsItWas(path_);

    if (const int e = Fault(FolderStep::MakeTemp, parent_)) Fail(parent_, e, unchanged);
    std::error_code ec;
    fs::create_directories(parent_, ec);
    if (ec) Fail(parent_, ec.value(), unchanged);
    fs::path temp;
    for (int attempt = 0;; ++attempt) {
        temp = SiblingName("tmp");
        if (::mkdir(temp.c_str(), 0755) == 0) break;
        if (errno != EEXIST || attempt == 100) Fail(temp, errno, unchanged);
    }
    // Held until the end, so that another run does not take this folder for a stale one.
    FileDescriptor lock = OpenFolder(temp);
    if (!lock.valid() || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::rmdir(temp.c_str());
        Fail(temp, error, unchanged);
    }

    fs::path oldFolder;
    try {
        if (const int e = WriteMarker(lock.get())) Fail(temp / kMarkerName, e, unchanged);
        for (const FolderFile& file : files) {
            const fs::path target = temp / file.name;
            int e = Fault(FolderStep::WriteFile, target);
            if (!e) e = WriteSynced(lock.get(), file.name, file.bytes);
            if (e) Fail(target, e, unchanged);
        }
        int e = Fault(FolderStep::SyncTemp, temp);
        if (!e && ::fsync(lock.get()) != 0) e = errno;
        if (e) Fail(temp, e, unchanged);

        std::optional<std::string> problem;
        if (const int fault = Fault(FolderStep::Verify, temp))
            problem = std::string("it cannot be read back: ") + std::strerror(fault);
        else
            problem = check(temp);
        if (problem)
            throw OutputFolderError(path_.string() + ": the new map does not load (" + *problem +
                                    ")" + unchanged);
        // Again: the folder may have changed while the map was written.
        state = Inspect();
        SwapIn(temp, state, oldFolder);
    } catch (const std::exception&) {
        lock.Close();  // the lock would keep the removal from taking it
        RemoveOwnFolder(temp, std::nullopt);
        throw;
    }

    // The new map keeps no marker (should this fail, a later import takes it
    // for its own all the same). The old map, now beside the path, is this
    // import's to remove: marked so, a run after an interruption removes it.
    ::unlinkat(lock.get(), kMarkerName, 0);
    ::fsync(lock.get());
    if (!oldFolder.empty()) {
        const FileDescriptor old = OpenFolder(oldFolder);
        if (old.valid()) WriteMarker(old.get());
    }
    int e = Fault(FolderStep::SyncParent, parent_);
    if (!e) {
        FileDescriptor parent = OpenFolder(parent_);
        if (!parent.valid() || ::fsync(parent.get()) != 0) e = errno;
    }
    if (e)
        Fail(parent_, e,
             "; the new map is at " + path_.string() + ", but may not survive a power cut");

    std::optional<std::string> warning;
    if (!oldFolder.empty() && !RemoveOwnFolder(oldFolder, FolderStep::RemoveOld))
        warning = "the new map is at " + path_.string() +
                  "; the old one could not be removed from " + oldFolder.string() +
                  " (the next import removes it)";
    RemoveStaleSiblings();
    return warning;
}

void OutputFolder::SwapIn(const fs::path& temp, State state, fs::path& oldFolder) const {
    const std::string unchanged = LeftAsItWas(path_);
#ifdef __linux__
    int e = Fault(FolderStep::Swap, path_);
    if (!e) {
        const unsigned flags = state == State::Missing ? RENAME_NOREPLACE : RENAME_EXCHANGE;
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path_.c_str(), flags) == 0) {
            // After the exchange the old folder sits at the temporary name.
            if (state == State::Replaceable) oldFolder = temp;
            return;
        }
        e = errno;
    }
    // EINVAL: this file system cannot exchange; ENOSYS: nor can this kernel.
    if (e != EINVAL && e != ENOSYS) Fail(path_, e, unchanged);
#endif
    SwapByRenames(temp, state, oldFolder);
}

void OutputFolder::SwapByRenames(const fs::path& temp, State state, fs::path& oldFolder) const {
    const std::string unchanged = LeftAsItWas(path_);
    if (state == State::Missing) {
        struct stat st {};
        int e = Fault(FolderStep::MoveNewIn, path_);
        if (!e && ::lstat(path_.c_str(), &st) == 0) e = EEXIST;
        if (!e && std::rename(temp.c_str(), path_.c_str()) != 0) e = errno;
        if (e) Fail(path_, e, unchanged);
        return;
    }
    const fs::path aside = SiblingName("old");
    int e = Fault(FolderStep::MoveOldAside, path_);
    if (!e && std::rename(path_.c_str(), aside.c_str()) != 0) e = errno;
    if (e) Fail(path_, e, unchanged);
    e = Fault(FolderStep::MoveNewIn, path_);
    if (!e && std::rename(temp.c_str(), path_.c_str()) != 0) e = errno;
    if (e) {
        if (std::rename(aside.c_str(), path_.c_str()) != 0)
            Fail(path_, e, "; the old map is at " + aside.string());
        Fail(path_, e, unchanged);
    }
    oldFolder = aside;
}

bool OutputFolder::RemoveOwnFolder(const fs::path& folder, std::optional<FolderStep> step,
                                   bool onlyOfAnEndedImport) const {
    if (step && Fault(*step, folder)) return false;
    const FileDescriptor fd = OpenFolder(folder);
    // A lock held means a running import is writing there.
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ForeignEntry(folder))
        return false;
    if (onlyOfAnEndedImport && !MadeByAnEndedImport(fd.get())) return false;
    for (const std::string& name : ownNames_)
        if (::unlinkat(fd.get(), name.c_str(), 0) != 0 && errno != ENOENT) return false;
    // Last: a folder whose removal stops halfway stays marked for the next run.
    if (::unlinkat(fd.get(), kMarkerName, 0) != 0 && errno != ENOENT) return false;
    // Fails, and keeps the folder, if anything else appeared in it meanwhile.
    return ::rmdir(folder.c_str()) == 0;
}

void OutputFolder::RemoveStaleSiblings() const {
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(parent_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= name_.size() + 5 || name.compare(0, name_.size(), name_) != 0) continue;
        const std::string_view rest = std::string_view(name).substr(name_.size());
        if ((rest.starts_with(".tmp-") || rest.starts_with(".old-")) && AllDigits(rest.substr(5)) &&
            it->is_directory(ec) && !it->is_symlink(ec))
            stale.push_back(it->path());
    }
    for (const fs::path& folder : stale) RemoveOwnFolder(folder, FolderStep::RemoveStale, true);
}

}  // namespace osmimport
