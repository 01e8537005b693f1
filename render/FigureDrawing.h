#pragma once

// Drawing one figure of a layer at a view: as it looks on the map (into a
// buffer, with the 1000-pixel margin) or highlighted (onto the map image,
// without the margin).

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

#include "model/Entities.h"
#include "platform/Bitmap.h"
#include "render/RenderStyle.h"
#include "render/View.h"

namespace tarvelin {

// A figure's extent in pixels of the surface it is drawn on, its pen's reach
// (or, for a label, its longest possible reach) included.
struct PixelBox {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Whether a figure of this pixel box can reach a window of that size at all.
bool Reaches(const PixelBox& box, QSize window);

// Draws figures at one view in one style. Coordinates are the style's
// device pixels: a map point lands on ((x Scale - GlobalOffX + 1000) x
// ratio) in a buffer, rounded once. The drawing window is the map buffer's
// pixels, 0 <= c < its size on each axis, in device pixels. Keeps the pattern tiles of its scale
// and a scratch list of points; one drawer serves one thread.
class FigureDrawer {
  public:
    FigureDrawer(const View& view, const RenderStyle& style, QSize window);

    // Draws figure `index` of `layer` onto `canvas` in buffer coordinates.
    // True when the figure passed the visibility test (its pixel box reaches
    // the window); only then is anything drawn. A figure whose pixels all
    // fall outside the canvas passes the test but is not painted. When `box`
    // is given and the figure is visible, it receives the figure's pixel box. A style the layer
    // lacks takes the layer's first, or black without a fill where the layer has none; a missing
    // pattern fills plainly.
    bool DrawFigure(const TLayer& layer, int index, Canvas& canvas, PixelBox* box = nullptr);
    // The visibility test and the pixel box of DrawFigure, drawing nothing.
    bool Measure(const TLayer& layer, int index, PixelBox& box);

    // What text figure `index` is drawn as on a surface of `format`, as
    // surfaces keep their labels.
    LabelKey LabelKeyOf(const TLayer& layer, int index, PixelFormat format) const;

    // Draws figure `index` highlighted, in image coordinates: polygons filled
    // red, roads red at a quarter of their width (a polygon among the roads as
    // a polygon). Texts are never highlighted.
    bool DrawHighlight(const TLayer& layer, int index, Canvas& canvas, bool isRoad);

  private:
    struct FigureStyle;
    // DrawFigure onto `target`, or Measure where it is null.
    bool Visit(const TLayer& layer, int index, Canvas* target, PixelBox* box);
    FigureStyle StyleOf(const TLayer& layer, const TFigure& figure) const;
    // The font height of a label, device pixels; 0 leaves it to the font system.
    int LabelHeight(int logicalHeight) const;
    // The logical pixel height of a label's font at this view.
    int LogicalLabelHeight(const TText& text) const;
    // The stretched tile of a pattern at this view's scale; null below one pixel.
    const QImage& PatternTile(int pattern);
    template <class Transform>
    void TransformPoints(const TPoligon& shape, Transform toPixel, PixelBox& box);
    // Map -> buffer and map -> image, in device pixels.
    int32_t BufferX(double x) const { return view_.MapToBufferX(x, ratio_); }
    int32_t BufferY(double y) const { return view_.MapToBufferY(y, ratio_); }
    int32_t ImageX(double x) const { return view_.MapToImageX(x, ratio_); }
    int32_t ImageY(double y) const { return view_.MapToImageY(y, ratio_); }
    // The pen of a line `logicalWidth` logical pixels wide.
    void SetLinePen(Canvas& canvas, TColor color, double logicalWidth) const;
    // The box grown by how far a pen of this logical width reaches beyond the points.
    PixelBox Widened(const PixelBox& box, int logicalPenWidth) const;

    const View view_;
    const RenderStyle& style_;
    const double ratio_;
    const QSize window_;
    std::vector<QImage> tiles_;
    std::vector<bool> tileMade_;
    std::vector<QPoint> points_;
};

// The face of every label.
inline constexpr char kLabelFace[] = "Arial";

// Text in "Arial" at the canvas's font height and colour, turned
// counter-clockwise by angle tenths of a degree about its top-left (x, y).
void DrawRotatedText(Canvas& canvas, int x, int y, int angle, const QString& text);

// The name of figure `index` as text, by its layer's encoding; empty beyond the names.
QString DisplayName(const TLayer& layer, int index);

// Character height in pixels of a font of `points` on a screen of `dpi`
// pixels per logical inch: rounded, halves away from zero.
int FontPixelHeight(int points, double dpi);

}  // namespace tarvelin
