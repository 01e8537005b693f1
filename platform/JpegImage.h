#pragma once

// JPEG pictures through libjpeg's own API (the splash screen's picture).

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tarvelin {

// Decodes a baseline or progressive JPEG held in memory. A null image, and
// the library's message in *error, when the data is not a JPEG it can read.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);

// Encodes an image as JPEG of the given quality (1..100).
QByteArray EncodeJpeg(const QImage& image, int quality);

}  // namespace tarvelin
