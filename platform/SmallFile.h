#pragma once

// Reading a small file that a user may have put anything in place of: a
// FIFO (whose open would wait for a writer for ever), a device, a folder, a
// file far larger than its kind ever is. Only a regular file is read, and
// only up to a bound, so that no such file hangs the program or fills its
// memory.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>

namespace tarvelin {

struct SmallFile {
    enum class Status {
        Read,     // `bytes` holds the whole file
        Missing,  // nothing at the path
        Refused,  // something is there that is not read; `problem` says why
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString problem;  // "is not a regular file", "is larger than 64 KiB", "cannot be read: ..."
};

// Reads the file at `path` when it is a regular file (or a link to one) of
// at most `maxBytes`; opening it never waits.
SmallFile ReadSmallFile(const std::filesystem::path& path, int64_t maxBytes);

// Whether nothing is at `path` or a regular file (or a link to one) is: a
// file a reader or a writer may open without waiting for another process.
bool IsRegularOrMissing(const std::filesystem::path& path);

}  // namespace tarvelin
