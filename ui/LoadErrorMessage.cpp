/*
 * Builds the texts that tell the user why a map, or part of it, failed to load. LoadErrorMessage
 * examines the disk itself, from the folder down to the failed layer's two files, and adds a line
 * for the first obstacle it meets. The other functions touch no file: they pick a sentence by the
 * kind of fault and fill in its fields. PlacesFaultText passes a loader fault on to LoadErrorText
 * and wraps the answer in its own sentence. No state is kept between calls.
 */
#include "ui/LoadErrorMessage.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>

#include "model/LoadLayer.h"
#include "platform/NativePath.h"

using namespace tarvelin;

namespace {

QString Shown(const std::filesystem::path& path) { return TextOfPath(path); }

// The translation context of the load's messages.
struct LoadMessages {
    // Gives the struct a static tr() that looks texts up under the name LoadMessages; renaming the
    // struct would cut the texts off from their existing translations.
    Q_DECLARE_TR_FUNCTIONS(LoadMessages)
};

// Unreadable also covers a path that exists but is no regular file, such as a folder with the
// file's name.
enum class Found { Missing, Unreadable, Readable };

// Whether the file is there and can be read, as the loader reads it: a
// regular file opened for reading (opened without waiting, should it be a FIFO).
Found Look(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Tested before ec, because a missing file may set ec as well and would then count as
    // Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) return Found::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return Found::Unreadable;
    // Only a real open shows whether this process may read the file; the status above does not
    // tell.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Found::Unreadable;
    ::close(fd);
    return Found::Readable;
}

// Whether the folder's entries can be looked at: listed and opened.
bool CanSearch(const std::filesystem::path& folder) {
    // Read permission lets the folder be listed, search permission lets the files in it be
    // reached; both are required.
    return ::access(folder.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

QString LoadErrorMessage(const QString& loaderText, const std::filesystem::path& dataFolder,
                         const std::string& failedLayer) {
    std::error_code ec;
    const std::filesystem::file_status folder = std::filesystem::status(dataFolder, ec);
    // Something other than a folder at this path counts as no folder found. The type is looked at
    // only without an error, so a failed status goes on to the next test.
    if (folder.type() == std::filesystem::file_type::not_found ||
        (!ec && folder.type() != std::filesystem::file_type::directory))
        return loaderText + "\n" +
               LoadMessages::tr("Не найдена папка с картой: %1").arg(Shown(dataFolder));
    if (ec || !CanSearch(dataFolder))
        return loaderText + "\n" +
               LoadMessages::tr("Папку с картой нельзя прочитать: %1").arg(Shown(dataFolder));
    // With no layer named there are no files to examine.
    if (failedLayer.empty()) return loaderText;
    // Geometry comes before names, and the first bad file ends the search: with both missing, only
    // the geometry file is reported.
    for (const auto& file :
         {GeometryFilePath(dataFolder, failedLayer), NamesFilePath(dataFolder, failedLayer)}) {
        const Found found = Look(file);
        if (found == Found::Missing)
            return loaderText + "\n" +
                   LoadMessages::tr("В папке с картой нет файла %1: %2")
                       .arg(Shown(file.filename()), Shown(dataFolder));
        if (found == Found::Unreadable)
            return loaderText + "\n" +
                   LoadMessages::tr("Файл %1 в папке с картой нельзя прочитать: %2")
                       .arg(Shown(file.filename()), Shown(dataFolder));
    }
    // Both files open, so the disk explains nothing more and the loader's text stands alone.
    return loaderText;
}

QString LoadErrorText(const LoadFault& fault, const std::string& englishText) {
    const QString file = QString::fromStdString(fault.FullPath);
    switch (fault.What) {
        case LoadFault::Kind::FileOpen:
            return LoadMessages::tr("Не удаётся открыть файл %1.").arg(file);
        case LoadFault::Kind::FileTooLarge:
            return LoadMessages::tr("Файл %1 слишком велик.").arg(file);
        case LoadFault::Kind::BadNumber:
            // The number and the file fill %1 and %2 in one call; the offset then takes %3, the
            // lowest marker left.
            return LoadMessages::tr("Неверное число %1 в файле %2 (смещение в байтах: %3).")
                .arg(QString::fromStdString(fault.Number), file)
                .arg(fault.ByteOffset);
        case LoadFault::Kind::BadText:
            return LoadMessages::tr("Неверный текст UTF-8 в файле %1 (смещение в байтах: %2).")
                .arg(file)
                .arg(fault.ByteOffset);
        case LoadFault::Kind::BadSetting:
            return LoadMessages::tr(
                       "Неверное значение «%1» параметра %2 в файле %3 (строка %4); допустимые "
                       "значения: %5.")
                .arg(QString::fromStdString(fault.Value), QString::fromStdString(fault.Setting),
                     file)
                .arg(fault.Line)
                .arg(QString::fromStdString(fault.Allowed));
        // Leaves the switch for the English text, the only description left for such a fault.
        case LoadFault::Kind::Other:
            break;
    }
    return QString::fromStdString(englishText);
}

QString StyleFaultText(const StyleFault& fault) {
    const QString layer = QString::fromStdString(fault.Layer);
    // tr() takes the count as an int, so a larger one is capped: 3000000000 becomes 2147483647
    // rather than a negative number.
    const int count = static_cast<int>(std::min<size_t>(fault.Count, INT32_MAX));
    // tr() itself puts the count in %n and picks the plural form; the arg() calls then fill %1 to
    // %3 in order.
    if (fault.What == StyleFault::Kind::MissingStyle)
        return LoadMessages::tr(
                   "Слой %1: фигур со стилем, которого в слое нет: %n (первая — фигура %2, "
                   "стиль %3).",
                   nullptr, count)
            .arg(layer)
            .arg(fault.First)
            .arg(fault.FirstNumber);
    return LoadMessages::tr(
               "Слой %1: стилей с несуществующим узором заливки: %n (первый — стиль %2, узор %3); "
               "они залиты без узора.",
               nullptr, count)
        .arg(layer)
        .arg(fault.First)
        .arg(fault.FirstNumber);
}

QString PlacesFaultText(const PlacesFault& fault, const std::string& englishText) {
    const QString file = QString::fromStdString(fault.FullPath);
    QString why;
    switch (fault.What) {
        case PlacesFault::Kind::Load:
            why = LoadErrorText(fault.Load, englishText);
            break;
        case PlacesFault::Kind::CutShort:
            why = LoadMessages::tr("Файл %1 кончается раньше последнего места.").arg(file);
            break;
        case PlacesFault::Kind::NameCount:
            // First is the number of names and Second the number of places here; in the two kinds
            // below First is the place at fault.
            why = LoadMessages::tr("В файле %1 названий: %2, а мест: %3.")
                      .arg(file)
                      .arg(fault.First)
                      .arg(fault.Second);
            break;
        case PlacesFault::Kind::NotAPoint:
            why = LoadMessages::tr("Место %1 в файле %2 — не точка.").arg(fault.First).arg(file);
            break;
        case PlacesFault::Kind::MissingStyle:
            why = LoadMessages::tr("Место %1 в файле %2 со стилем %3, которого в слое нет.")
                      .arg(fault.First)
                      .arg(file)
                      .arg(fault.Second);
            break;
    }
    return LoadMessages::tr("Места на карте не показаны. %1").arg(why);
}

QString DataCheckText(int layerIndex) {
    // The index appears as passed, counted from whatever the caller counts from: 0 gives "#0". The
    // literal, double space included, is the key its translation is found by.
    return LoadMessages::tr("Error load data  #%1").arg(layerIndex);
}
