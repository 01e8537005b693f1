/*
 * Turns a named file of a map folder into an image ready to draw at banner height. Checks run from
 * cheap to costly: the name, the file's kind and length, the format, the dimensions, and only then
 * the full decode. Every refusal goes through one helper, which yields a null image and notes the
 * reason if the caller asked for it.
 */
#include "ui/BannerPicture.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

namespace {

// Larger files are no banner: a picture 53 pixels high this wide stays far below.
constexpr qint64 kLargestFile = 32 << 20;
constexpr int kLargestSide = 1 << 15;
constexpr int kDecodeLimitMiB = 256;

QImage Refused(QString* problem, const QString& why) {
    if (problem) *problem = why;
    return {};
}

}  // namespace

QImage FolderBannerPicture(const std::filesystem::path& folder, const QString& fileName,
                           qreal ratio, QString* problem) {
    // Only a file of the folder itself: no path, no link out through "..".
    if (fileName.isEmpty() || fileName.contains('/') || fileName.contains('\\') ||
        fileName == "." || fileName == "..")
        return Refused(problem, "not a file name of the map folder");
    const std::filesystem::path path = folder / fileName.toStdString();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Refused(problem, "no such file");
    QFile file(QString::fromStdString(path.string()));
    if (file.size() > kLargestFile) return Refused(problem, "the file is too large");
    if (!file.open(QIODevice::ReadOnly)) return Refused(problem, file.errorString());
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // The side limit alone would still admit a decode of 32768 x 32768 x 4 bytes, 4 GiB; past this
    // limit read() fails and gives a null image.
    reader.setAllocationLimit(kDecodeLimitMiB);
    if (reader.format() != "png" && reader.format() != "jpeg")
        return Refused(problem, "not a PNG or JPEG picture");
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide)
        return Refused(problem, "a picture of no size the banner can show");
    // 1000 x 100 gives 530 logical pixels, and at ratio 1.5 a 795 x 80 image. The empty-size check
    // above keeps the divisor from being zero.
    const double logicalWidth =
        std::round(static_cast<double>(size.width()) * kBannerHeight / size.height());
    if (logicalWidth > kWidestBanner) return Refused(problem, "the picture is too wide");
    const QImage picture = reader.read();
    if (picture.isNull()) return Refused(problem, reader.errorString());
    // A 1 x 200 picture rounds to width 0, so one device pixel is the least.
    const QSize device(std::max(1, static_cast<int>(std::lround(logicalWidth * ratio))),
                       static_cast<int>(std::lround(kBannerHeight * ratio)));
    QImage scaled = picture.size() == device
                        ? picture
                        : picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}
