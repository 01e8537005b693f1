#include "render/MapRender.h"

DrawnMap RenderMap(const TownMap& map, const View& view, const RenderStyle& style, Bitmap& target) {
    DrawnMap drawn;
    Canvas& canvas = target.GetCanvas();
    canvas.SetOrigin(0, 0);
    canvas.SetBrushColor(style.BackgroundColor);
    canvas.FillRect(QRect(0, 0, target.Width(), target.Height()));
    FigureDrawer drawer(view, style, QSize(target.Width(), target.Height()));
    for (const auto& layer : map.Layers()) {
        if (!(view.Scale > layer->MinScale) || !layer->Visible) continue;
        const int count = static_cast<int>(layer->Figures.size());
        PixelBox box;
        for (int i = 0; i < count; ++i)
            if (drawer.DrawFigure(*layer, i, canvas, &box)) {
                drawn.DrawnFigures.push_back(layer->Figures[static_cast<size_t>(i)].get());
                drawn.DrawnBoxes.push_back(box);
            }
    }
    return drawn;
}
