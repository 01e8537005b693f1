#include "ui/LoadErrorMessage.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "model/LoadLayer.h"

namespace {

QString Shown(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

enum class Found { Missing, Unreadable, Readable };

// Whether the file is there and can be read, as the loader reads it: a
// regular file opened for reading (opened without waiting, should it be a FIFO).
Found Look(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return Found::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return Found::Unreadable;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Found::Unreadable;
    ::close(fd);
    return Found::Readable;
}

// Whether the folder's entries can be looked at: listed and opened.
bool CanSearch(const std::filesystem::path& folder) {
    return ::access(folder.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

QString LoadErrorMessage(const std::string& loaderText, const std::filesystem::path& dataFolder,
                         const std::string& failedLayer) {
    QString message = QString::fromStdString(loaderText);
    std::error_code ec;
    const std::filesystem::file_status folder = std::filesystem::status(dataFolder, ec);
    if (folder.type() == std::filesystem::file_type::not_found ||
        (!ec && folder.type() != std::filesystem::file_type::directory))
        return message + '\n' +
               QString::fromUtf8("Не найдена папка с картой: %1").arg(Shown(dataFolder));
    if (ec || !CanSearch(dataFolder))
        return message + '\n' +
               QString::fromUtf8("Папку с картой нельзя прочитать: %1").arg(Shown(dataFolder));
    if (failedLayer.empty()) return message;
    for (const auto& file :
         {GeometryFilePath(dataFolder, failedLayer), NamesFilePath(dataFolder, failedLayer)}) {
        const Found found = Look(file);
        if (found == Found::Missing)
            return message + '\n' +
                   QString::fromUtf8("В папке с картой нет файла %1: %2")
                       .arg(Shown(file.filename()), Shown(dataFolder));
        if (found == Found::Unreadable)
            return message + '\n' +
                   QString::fromUtf8("Файл %1 в папке с картой нельзя прочитать: %2")
                       .arg(Shown(file.filename()), Shown(dataFolder));
    }
    return message;
}
