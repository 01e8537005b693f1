#pragma once

// A map folder's own banner picture: a PNG or JPEG file beside its layers,
// named in its map.ini.

#include <QImage>
#include <QString>
#include <filesystem>

// The banner box's height in logical pixels.
inline constexpr int kBannerHeight = 53;
// The widest strip the banner scrolls, in logical pixels: about eight minutes
// at 40 pixels a second.
inline constexpr int kWidestBanner = 20000;

// The picture `fileName` of `folder`, scaled to the banner's height at
// `ratio` device pixels to the pixel. A null image, and `problem` set, when
// the name is not a plain file name, the file is missing, too large, or not
// a PNG or JPEG, or the scaled picture would be wider than kWidestBanner.
QImage FolderBannerPicture(const std::filesystem::path& folder, const QString& fileName,
                           qreal ratio, QString* problem = nullptr);
