#pragma once

// Identifying a figure by colour: the colour under the pointer is looked for
// among the figures, redrawn one by one in drawing order, until one of them
// leaves that colour on the same pixel.

#include <QSize>
#include <cstdint>
#include <vector>

#include "model/TownMap.h"
#include "platform/Bitmap.h"
#include "render/MapRender.h"
#include "render/RenderStyle.h"
#include "render/View.h"

namespace tarvelin {

// Whether `color` is a fill colour (as the style resolved it) of a style of
// the roads or the buildings, or a line colour of one that is not black.
bool IsLayerColor(const TownMap& map, const RenderStyle& style, TColor color);

struct PickResult {
    bool found = false;
    const TLayer* layer = nullptr;
    int index = -1;
    friend bool operator==(const PickResult&, const PickResult&) = default;
};

// What a search looks at: the map as drawn by the last render, the
// selection over it, and the map image as the user sees it.
struct PickScene {
    const TownMap& map;
    const RenderStyle& style;
    const View& view;       // of the last render
    QSize window;           // the map buffer's size at that render
    const DrawnMap& drawn;  // what that render drew
    const FigureRefs& selection;
    const Canvas& shown;  // the map image
};

// The search as the map defines it, at device pixel (x, y) of the image
// (the style's device pixels). `pickBuffer` is a scratch bitmap of the
// buffers' format (at least 1000 logical pixels wider and higher than the
// image). A red pixel is looked for among the selection's highlights at
// (x, y); any other colour among the drawn figures 1000 logical pixels right
// of and below it. Cost grows with the figures drawn before the match.
PickResult PickFigurePlain(const PickScene& scene, Bitmap& pickBuffer, int x, int y);

// The same answer, in time that does not grow with the drawn figures far
// from the point: only figures whose pixel box reaches the point are redrawn,
// in drawing order over what the ones before left at the point, and only the
// point is read. A line clipped at a surface's edge
// is stepped differently along its whole length, so a figure is redrawn on
// the pick buffer itself, not on a small picture around the point. It
// indexes the drawn figures' boxes at its first pick after each render.
class FastPicker {
  public:
    // Forgets the index; call after every render.
    void Invalidate() { indexed_ = false; }
    PickResult Pick(const PickScene& scene, Bitmap& pickBuffer, int x, int y);

  private:
    void BuildIndex(const PickScene& scene);
    // The colour buffer pixel (px, py) holds after figure `f` is drawn over
    // `before` there. A figure may blend into what lies under it (the edges
    // of a large turned label do), so the pixel is drawn from the very colour
    // the figures before left. Only that pixel of the pick buffer is drawn on
    // and read; what else it holds does not matter.
    static TColor Repaint(FigureDrawer& drawer, const TFigure& f, int px, int py, TColor before,
                          Bitmap& pickBuffer);

    bool indexed_ = false;
    static constexpr int kCell = 64;
    static constexpr int kMostCells = 64;  // a figure over more is listed once, in wide_
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<int>> cells_;  // drawn-figure positions per cell, in drawing order
    std::vector<int> wide_;                // figures too large for the grid, in drawing order
};

}  // namespace tarvelin
