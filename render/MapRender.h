#pragma once

// Drawing the whole map at a view into a bitmap. A pure function of its
// inputs: it holds nothing between calls, sets no cursor and lets no events
// run. The same inputs give the same bytes.

#include <vector>

#include "model/TownMap.h"
#include "platform/Bitmap.h"
#include "render/FigureDrawing.h"
#include "render/FigureIndex.h"
#include "render/RenderStyle.h"
#include "render/View.h"

namespace tarvelin {

// What a render drew, for picking: the figures in drawing order (roads
// first, street names last, each layer in file order) and their pixel boxes.
struct DrawnMap {
    FigureRefs DrawnFigures;
    std::vector<PixelBox> DrawnBoxes;  // parallel to DrawnFigures, in buffer pixels
};

// Fills `target` with the background and draws every shown layer (visible,
// and Scale strictly above its minimum scale) figure by figure at `view`,
// which the caller has clamped. The target is the map buffer: its size is
// the drawing window, and map point p lands on view.MapToBuffer(p) (times
// the style's ratio). A figure is drawn, and recorded, when its pixel box
// reaches the buffer. With `index` (of this map), figures
// far from the buffer are not even looked at; the pixels are the same.
DrawnMap RenderMap(const TownMap& map, const View& view, const RenderStyle& style, Bitmap& target,
                   const FigureIndex* index = nullptr);

// Whether the layer is drawn at the view: visible, and the scale strictly
// above its minimum.
bool IsShown(const TLayer& layer, const View& view);

// With an index of this map, marks the layer's figures that may reach the
// area and returns true; without one, marks nothing and returns false.
bool MarkReachable(const FigureIndex* index, LayerRole role, const TLayer& layer,
                   const MapArea& area, const View& view, const RenderStyle& style,
                   std::vector<uint8_t>& marks);

// The part of the map a buffer of this size shows at the view, in map units.
MapArea BufferArea(const View& view, const RenderStyle& style, QSize buffer);

}  // namespace tarvelin
