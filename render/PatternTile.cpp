/*
 * Builds a pattern's tile by working out once which picture column and row each tile column and
 * row copies, then copying pixels through those two tables.
 */
#include "render/PatternTile.h"

#include <algorithm>
#include <vector>

namespace tarvelin {

namespace {

// Source column (row) of each target column (row): the nearest-neighbour
// mapping of Qt's own scaling of indexed images, in 20.12 fixed point.
std::vector<int> NearestSource(int sourceLength, int side, int count) {
    // The step is source pixels per target pixel times 4096. Stretching 8 pixels over 32 gives
    // 1024; target 5 is sampled at its middle, 5 * 1024 + 512 = 5632, and 5632 >> 12 is source
    // pixel 1.
    const int64_t step = static_cast<int64_t>(static_cast<double>(sourceLength) / side * 4096.0);
    std::vector<int> map(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        map[static_cast<size_t>(i)] =
            static_cast<int>(std::min<int64_t>((i * step + step / 2) >> 12, sourceLength - 1));
    return map;
}

}  // namespace

QImage StretchedTile(const QImage& picture, int side, QSize limit) {
    if (side < 1 || picture.isNull()) return {};
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // The limit cuts the tile, not the stretch: the steps below still use side, so what remains is
    // the top left part of the full square.
    const int w = std::min(side, std::max(1, limit.width()));
    const int h = std::min(side, std::max(1, limit.height()));
    const std::vector<int> columns = NearestSource(source.width(), side, w);
    const std::vector<int> rows = NearestSource(source.height(), side, h);
    QImage tile(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(rows[y]));
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < w; ++x) out[x] = in[columns[x]];
    }
    return tile;
}

}  // namespace tarvelin
