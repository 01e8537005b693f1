/*
 * Finds the figure under a pixel by redrawing figures until one leaves the pixel's colour there.
 * Red is looked for among the selection's highlights, a colour that belongs to no road or home
 * style ends the search, and the rest are looked for among the figures of the last render.
 * PickFigurePlain redraws those in turn over a cleared buffer, while FastPicker redraws only the
 * ones whose boxes hold the point and carries the pixel's colour from one to the next. Its grid is
 * kept between picks, so Invalidate must follow each render.
 */
#include "render/Picking.h"

#include <algorithm>

namespace tarvelin {

namespace {

void Clear(Bitmap& bitmap, TColor color) {
    Canvas& canvas = bitmap.GetCanvas();
    // The origin is reset first so that the rectangle covers the whole bitmap, whatever origin
    // earlier drawing left.
    canvas.SetOrigin(0, 0);
    canvas.SetBrushColor(color);
    canvas.FillRect(QRect(0, 0, bitmap.Width(), bitmap.Height()));
}

// The highlight search: the selection drawn as the map image shows it, at (x, y).
PickResult PickHighlight(const PickScene& scene, Bitmap& pickBuffer, int x, int y) {
    Clear(pickBuffer, scene.style.BackgroundColor);
    Canvas& canvas = pickBuffer.GetCanvas();
    FigureDrawer drawer(scene.view, scene.style, scene.window);
    for (const TFigure* f : scene.selection) {
        drawer.DrawHighlight(*f->Layer, f->Index, canvas, TownMap::IsRoads(*f->Layer));
        // Tested after each highlight, so the first in selection order that turns the pixel red is
        // the answer, even where a later one covers it too.
        if (canvas.Pixel(x, y) == kRed) return {true, f->Layer, f->Index};
    }
    return {};
}

}  // namespace

bool IsLayerColor(const TownMap& map, const RenderStyle& style, TColor color) {
    for (LayerRole role : {LayerRole::Roads, LayerRole::Homes}) {
        const TLayer& layer = map.Layer(role);
        const std::vector<TColor> fills = ResolveLayerColors(layer, style);
        for (size_t i = 0; i < fills.size(); ++i) {
            if (color == fills[i]) return true;
            // The pen list may be shorter than the fills, hence the bound. Black is refused only
            // as a line colour; a black fill still matches above.
            if (i < layer.PenColors.size() && color == layer.PenColors[i].Color && color != 0)
                return true;
        }
    }
    return false;
}

PickResult PickFigurePlain(const PickScene& scene, Bitmap& pickBuffer, int x, int y) {
    const TColor c = scene.shown.Pixel(x, y);
    if (c == kRed) return PickHighlight(scene, pickBuffer, x, y);
    if (!IsLayerColor(scene.map, scene.style, c)) return {};
    Clear(pickBuffer, scene.style.BackgroundColor);
    Canvas& canvas = pickBuffer.GetCanvas();
    FigureDrawer drawer(scene.view, scene.style, scene.window);
    // The buffer reaches beyond the image by this margin on the left and top, so image pixel (x,
    // y) is buffer pixel (x + margin, y + margin).
    const int margin = DevicePixels(scene.style, kBufferMargin);
    for (const TFigure* f : scene.drawn.DrawnFigures) {
        drawer.DrawFigure(*f->Layer, f->Index, canvas);
        if (canvas.Pixel(x + margin, y + margin) == c) return {true, f->Layer, f->Index};
    }
    return {};
}

void FastPicker::BuildIndex(const PickScene& scene) {
    const std::vector<PixelBox>& boxes = scene.drawn.DrawnBoxes;
    // Rounded up so that a partly filled last cell counts: a window 2500 wide gives 2563 / 64 = 40
    // columns.
    columns_ = (scene.window.width() + kCell - 1) / kCell;
    rows_ = (scene.window.height() + kCell - 1) / kCell;
    cells_.assign(static_cast<size_t>(columns_) * rows_, {});
    wide_.clear();
    // Positions are added in rising order, which leaves each cell and wide_ sorted, as the merge
    // in Pick requires.
    for (size_t i = 0; i < boxes.size() && i < scene.drawn.DrawnFigures.size(); ++i) {
        const PixelBox& b = boxes[i];
        // Division truncates toward zero, so a box ending at -10 still lands in column 0; the
        // Contains test in Pick turns it away.
        const int c0 = std::max(0, b.left / kCell), c1 = std::min(columns_ - 1, b.right / kCell);
        const int r0 = std::max(0, b.top / kCell), r1 = std::min(rows_ - 1, b.bottom / kCell);
        if (c1 < c0 || r1 < r0) continue;  // wholly outside the buffer: it never reaches a pixel
        // A box over 8 by 8 cells still goes into the grid, one over 9 by 8 goes to wide_, so a
        // figure adds at most 64 entries.
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostCells) {
            wide_.push_back(static_cast<int>(i));
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                cells_[static_cast<size_t>(r) * columns_ + c].push_back(static_cast<int>(i));
    }
    indexed_ = true;
}

TColor FastPicker::Repaint(FigureDrawer& drawer, const TFigure& f, int px, int py, TColor before,
                           Bitmap& pickBuffer) {
    Canvas& canvas = pickBuffer.GetCanvas();
    canvas.SetOrigin(0, 0);
    canvas.SetPixel(px, py, before);
    drawer.DrawFigure(*f.Layer, f.Index, canvas);
    return canvas.Pixel(px, py);
}

PickResult FastPicker::Pick(const PickScene& scene, Bitmap& pickBuffer, int x, int y) {
    const TColor c = scene.shown.Pixel(x, y);
    if (c == kRed) return PickHighlight(scene, pickBuffer, x, y);
    if (!IsLayerColor(scene.map, scene.style, c)) return {};
    const int margin = DevicePixels(scene.style, kBufferMargin);
    const int px = x + margin, py = y + margin;
    // The plain search reads this pixel of the pick buffer: outside it, no colour.
    if (px < 0 || py < 0 || px >= pickBuffer.Width() || py >= pickBuffer.Height()) return {};
    const auto& figures = scene.drawn.DrawnFigures;
    const auto& boxes = scene.drawn.DrawnBoxes;
    if (figures.empty()) return {};
    if (!indexed_) BuildIndex(scene);

    // Used where the pixel lies past the grid, which is sized by the last render's window and not
    // by the pick buffer; wide_ is still searched then.
    static const std::vector<int> kNone;
    const std::vector<int>& cell =
        px < columns_ * kCell && py < rows_ * kCell
            ? cells_[static_cast<size_t>(py / kCell) * columns_ + px / kCell]
            : kNone;
    // Both lists are sorted and no position is in both, so the merge yields each candidate once,
    // in drawing order. The colour carried through Repaint depends on that order.
    std::vector<int> merged(cell.size() + wide_.size());
    std::merge(cell.begin(), cell.end(), wide_.begin(), wide_.end(), merged.begin());

    // The pick buffer starts as the background; only candidates change the
    // pixel, each from what the figures before it left there. After any figure
    // whose drawing leaves the sought colour there, the plain search stops: so
    // while the pixel holds it, the very next figure is the answer.
    TColor value = QuantizeColor(scene.style.BackgroundColor, pickBuffer.Format());
    size_t next = 0;  // position in DrawnFigures of the next figure to draw
    auto result = [&](size_t i) { return PickResult{true, figures[i]->Layer, figures[i]->Index}; };
    FigureDrawer drawer(scene.view, scene.style, scene.window);
    for (int candidate : merged) {
        const size_t at = static_cast<size_t>(candidate);
        if (!boxes[at].Contains(px, py)) continue;
        // If the background already has the sought colour and the first candidate is figure 3, the
        // answer is figure 0, because the plain search stops after drawing it. If the candidate is
        // itself the next figure, it has to be drawn before the pixel can be judged.
        if (value == c && next < at) return result(next);
        value = Repaint(drawer, *figures[at], px, py, value, pickBuffer);
        if (value == c) return result(at);
        next = at + 1;
    }
    // A repaint that gives the sought colour returns at once, so the colour can match here only if
    // no candidate was drawn: it is the background's, and next is still 0.
    if (value == c && next < figures.size()) return result(next);
    return {};
}

}  // namespace tarvelin
