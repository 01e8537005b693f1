#include "ui/LoadErrorMessage.h"

#include "model/LoadLayer.h"
#include "platform/NativePath.h"

namespace {

QString Shown(const std::filesystem::path& path) { return TextOfPath(path); }

}  // namespace

QString LoadErrorMessage(const std::string& loaderText, const std::filesystem::path& dataFolder,
                         const std::string& failedLayer) {
    QString message = QString::fromStdString(loaderText);
    std::error_code ec;
    if (!std::filesystem::is_directory(dataFolder, ec))
        return message + QString::fromUtf8("\nНе найдена папка с картой: ") + Shown(dataFolder);
    if (failedLayer.empty()) return message;
    for (const auto& file :
         {GeometryFilePath(dataFolder, failedLayer), NamesFilePath(dataFolder, failedLayer)})
        if (!std::filesystem::exists(file, ec))
            return message + QString::fromUtf8("\nВ папке с картой нет файла ") +
                   Shown(file.filename()) + ": " + Shown(dataFolder);
    return message;
}
