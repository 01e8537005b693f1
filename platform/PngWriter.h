#pragma once

// Writes an opaque picture as a PNG file, quickly: every row filtered by its
// left neighbour (PNG's "Sub"), zlib at its fastest. Qt's own writer tries
// every filter on every row and compresses hard, which costs more than the
// render of a map; the pixels read back are the same either way.

#include <QImage>
#include <filesystem>

namespace tarvelin {

// False when the file cannot be written. The picture's alpha is not kept.
// The file is named by the path's own bytes.
bool WriteOpaquePng(const QImage& picture, const std::filesystem::path& path);

}  // namespace tarvelin
