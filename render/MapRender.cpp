/*
 * Paints a town map into a bitmap: the background first, then the shown layers in the order of
 * kLayerRoles, figure by figure. RenderMap turns the buffer's size into a map area, lets a
 * matching index mark the figures near it, and passes those, or all when there is no such index,
 * to a FigureDrawer. Figures the drawer reports as drawn go into two parallel lists for picking.
 */
#include "render/MapRender.h"

namespace tarvelin {

bool IsShown(const TLayer& layer, const View& view) {
    return view.Scale > layer.MinScale && layer.Visible;
}

bool MarkReachable(const FigureIndex* index, LayerRole role, const TLayer& layer,
                   const MapArea& area, const View& view, const RenderStyle& style,
                   std::vector<uint8_t>& marks) {
    // Marks are read by a figure's position in its layer, so an index with a different figure
    // count is ignored and the caller tries every figure.
    if (!index || index->Figures(role) != layer.Figures.size()) return false;
    index->Mark(role, area, view.Scale, style.LabelDpi, marks);
    return true;
}

MapArea BufferArea(const View& view, const RenderStyle& style, QSize buffer) {
    auto mapX = [&](double device) {
        // The inverse of the map-to-buffer transform. With ratio 2, margin 1000, offset 0 and
        // scale 0.5, device pixel 2400 is logical 1200, 200 past the margin, so map coordinate
        // 400.
        return (device / style.Ratio - kBufferMargin + view.GlobalOffX) / view.Scale;
    };
    auto mapY = [&](double device) {
        return (device / style.Ratio - kBufferMargin + view.GlobalOffY) / view.Scale;
    };
    return {mapX(0), mapY(0), mapX(buffer.width()), mapY(buffer.height())};
}

DrawnMap RenderMap(const TownMap& map, const View& view, const RenderStyle& style, Bitmap& target,
                   const FigureIndex* index) {
    DrawnMap drawn;
    // A buffer without pixels (before start-up sizes it) shows nothing.
    if (target.IsEmpty()) return drawn;
    Canvas& canvas = target.GetCanvas();
    canvas.SetOrigin(0, 0);
    canvas.SetBrushColor(style.BackgroundColor);
    canvas.FillRect(QRect(0, 0, target.Width(), target.Height()));
    const QSize window(target.Width(), target.Height());
    FigureDrawer drawer(view, style, window);
    const MapArea area = BufferArea(view, style, window);
    std::vector<uint8_t> marks;
    for (LayerRole role : kLayerRoles) {
        const TLayer& layer = map.Layer(role);
        if (!IsShown(layer, view)) continue;
        const bool indexed = MarkReachable(index, role, layer, area, view, style, marks);
        const int count = static_cast<int>(layer.Figures.size());
        PixelBox box;
        for (int i = 0; i < count; ++i) {
            // When indexed is false, marks may still hold an earlier layer's answers, so it must
            // not be read.
            if (indexed && !marks[static_cast<size_t>(i)]) continue;
            // Drawn, and recorded for picking, only where its pixels can reach the buffer.
            if (drawer.DrawFigure(layer, i, canvas, &box)) {
                drawn.DrawnFigures.push_back(layer.Figures[static_cast<size_t>(i)].get());
                drawn.DrawnBoxes.push_back(box);
            }
        }
    }
    return drawn;
}

}  // namespace tarvelin
