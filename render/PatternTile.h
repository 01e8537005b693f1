#pragma once

// The tile a fill pattern paints with: the pattern's picture stretched over
// a square, each tile pixel taking the nearest picture pixel.

#include <QImage>
#include <QSize>

namespace tarvelin {

// The square of `side` pixels, cut to `limit` where it is larger: tiles
// repeat from the surface's (0, 0), so a surface no larger than `limit`
// never shows more of a tile than that. The pixels are those of
// QImage::scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation),
// made without allocating the whole square. A null image for a side below 1.
QImage StretchedTile(const QImage& picture, int side, QSize limit);

}  // namespace tarvelin
