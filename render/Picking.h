#pragma once

// Identifying a figure by colour: the colour under the pointer is looked for
// among the figures, redrawn one by one in drawing order, until one of them
// leaves that colour on the same pixel.

#include <vector>

#include "model/Entities.h"
#include "platform/Bitmap.h"
#include "render/FigureDrawing.h"

// Whether `color` is a fill colour of a style of the layers at positions 0
// and 2 (roads and buildings), or a line colour of one that is not black.
bool IsLayerColor(TColor color);

struct PickResult {
    bool found = false;
    TLayer* layer = nullptr;
    int index = -1;
    friend bool operator==(const PickResult&, const PickResult&) = default;
};

// The search as the map defines it: `shown` is the map image as the user sees
// it; `pickBuffer` a scratch bitmap of the buffers' format (at least 1000
// pixels wider and higher than the image). A red pixel is looked for among
// the selection's highlights at (x, y); any other colour among the drawn
// figures at (x + 1000, y + 1000). Cost grows with the figures drawn before
// the match.
PickResult PickFigurePlain(const Canvas& shown, Bitmap& pickBuffer, TColor background, int x,
                           int y);

// The same answer, in time that does not grow with the drawn figures far
// from the point: only figures whose pixel box reaches the point are redrawn,
// each into a small scratch bitmap around it.
class FastPicker {
  public:
    // Forgets the index; call after every render.
    void Invalidate() { indexed_ = false; }
    PickResult Pick(const Canvas& shown, Bitmap& pickBuffer, TColor background, int x, int y);

  private:
    void BuildIndex();
    // Whether drawn figure `i` covers buffer pixel (px, py), and with what colour.
    bool Covers(size_t i, int px, int py, PixelFormat format, TColor& color);

    bool indexed_ = false;
    static constexpr int kCell = 64;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<int>> cells_;  // drawn-figure positions per cell, in drawing order
    std::vector<int> wide_;                // figures too large for the grid, in drawing order
    Bitmap scratch_;
};

// Pixel boxes of the figures the last render drew, parallel to DrawnFigures.
extern std::vector<PixelBox> DrawnBoxes;
