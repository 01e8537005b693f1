#include "render/FigureDrawing.h"

#include <cmath>
#include <unordered_map>

#include "model/Rounding.h"
#include "model/TownVars.h"
#include "platform/Cp1251.h"
#include "render/PatternTile.h"
#include "render/View.h"

using tarvelin::RoundToInt32;

std::vector<QImage> Patterns;
QImage PatternBrush;
int DrawWindowWidth = 3000;
int DrawWindowHeight = 3000;
double LabelDpi = 96;

namespace {

constexpr double kPatternTileMapUnits = 70;
constexpr int kHighlightRoadDivisor = 4;

// Points of the figure being drawn, reused between figures.
std::vector<QPoint>& PointBuffer() {
    static std::vector<QPoint> points;
    return points;
}

// Transforms the points and tests visibility in one pass: visible when any
// x, or any y, lies inside the window.
template <class Transform>
bool TransformPoints(const TPoligon& shape, Transform toPixel, std::vector<QPoint>& out,
                     PixelBox& box) {
    out.resize(shape.Points.size());
    bool visible = false;
    box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < shape.Points.size(); ++i) {
        const QPoint p = toPixel(shape.Points[i]);
        out[i] = p;
        visible |=
            (p.x() >= 1 && p.x() <= DrawWindowWidth) || (p.y() >= 1 && p.y() <= DrawWindowHeight);
        box.left = std::min(box.left, p.x());
        box.right = std::max(box.right, p.x());
        box.top = std::min(box.top, p.y());
        box.bottom = std::max(box.bottom, p.y());
    }
    return visible;
}

// The box grown by how far a pen of this width reaches beyond the points.
PixelBox Widened(const PixelBox& box, int penWidth) {
    const int reach = std::max(penWidth, 1) / 2 + 2;
    return {box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
}

// Whether a box can touch any pixel of the canvas.
bool Touches(const PixelBox& box, const Canvas& canvas) {
    const QRect area = canvas.LogicalBounds();
    return box.right >= area.left() && box.bottom >= area.top() && box.left <= area.right() &&
           box.top <= area.bottom();
}

// The stretched tile for a pattern at the current scale; redrawn only when
// the size or the pattern changes, as the tile then would not change.
void PreparePatternBrush(int pattern) {
    static int lastPattern = -1;
    static qint64 lastSource = 0;
    static QSize lastLimit;
    const QImage& source = Patterns[static_cast<size_t>(pattern)];
    const int side = RoundToInt32(kPatternTileMapUnits * Scale);
    // No surface drawn on is larger than the drawing window and the pick
    // scratch's reach beyond it.
    const QSize limit(DrawWindowWidth + 64, DrawWindowHeight + 64);
    if (side == PatternBrush.width() && pattern == lastPattern && source.cacheKey() == lastSource &&
        limit == lastLimit && !PatternBrush.isNull())
        return;
    lastPattern = pattern;
    lastSource = source.cacheKey();
    lastLimit = limit;
    PatternBrush = StretchedTile(source, side, limit);
}

// What a figure is drawn with. A style number the layer lacks takes the
// layer's first style, or black without a fill where the layer has none; a
// pattern number without a pattern fills plainly.
struct FigureStyle {
    TColor pen = 0;
    TColor brush = 0;
    int32_t pattern = -1;
    bool filled = false;
};

FigureStyle StyleOf(const TLayer& layer, const TFigure& figure) {
    size_t s = static_cast<size_t>(figure.Style);
    const size_t count =
        std::min({layer.BrushColors.size(), layer.PenColors.size(), layer.PatternIndexes.size()});
    if (figure.Style < 0 || s >= count) {
        if (count == 0) return {};
        s = 0;
    }
    FigureStyle style{layer.GetStyleColor(layer.PenColors[s]),
                      layer.GetStyleColor(layer.BrushColors[s]),
                      layer.GetStyleColor(layer.PatternIndexes[s]), true};
    if (style.pattern < 0 || static_cast<size_t>(style.pattern) >= Patterns.size())
        style.pattern = -1;
    return style;
}

}  // namespace

int FontPixelHeight(int points) {
    const double px = points * LabelDpi / 72.0;
    return static_cast<int>(px >= 0 ? std::floor(px + 0.5) : std::ceil(px - 0.5));
}

const QString& DisplayName(const TLayer& layer, int index) {
    static std::unordered_map<uint64_t, std::vector<QString>> cache;
    static const QString none;
    auto& names = cache[layer.Serial];
    if (names.size() != layer.Names.size()) {
        names.clear();
        names.reserve(layer.Names.size());
        for (const std::string& n : layer.Names) names.push_back(cp1251::ToQString(n));
    }
    // A layer with fewer names than figures fails the data check; its
    // unnamed figures show no text rather than stopping the program.
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return none;
    return names[static_cast<size_t>(index)];
}

void DrawRotatedText(Canvas& canvas, int x, int y, int angle, const QString& text) {
    canvas.TextOut(x, y, angle, text);
}

bool DrawFigure(const TLayer& layer, int index, Canvas& canvas, PixelBox* boxOut) {
    const TFigure& figure = *layer.Figures.at(static_cast<size_t>(index));
    const FigureStyle style = StyleOf(layer, figure);

    if (figure.Kind == KindText) {
        const auto& text = static_cast<const TText&>(figure);
        const int x = MapToBufferX(text.X), y = MapToBufferY(text.Y);
        const bool visible = (x >= 1 && x <= DrawWindowWidth) || (y >= 1 && y <= DrawWindowHeight);
        if (!visible) return false;
        const double points = std::trunc(static_cast<double>(text.Size) * Scale);
        const int pt = points >= INT32_MAX / 4096.0 ? INT32_MAX / 4096 : static_cast<int>(points);
        const TColor color = style.pen;
        const QString& label = DisplayName(layer, index);
        const int px = FontPixelHeight(pt) > 0 ? FontPixelHeight(pt) : 12;
        // A label cannot reach further from its anchor than its length in
        // em squares plus its height, whatever its angle.
        const int reach = static_cast<int>(label.size() + 2) * px * 3 / 2;
        const PixelBox box{x - reach, y - reach, x + reach, y + reach};
        if (boxOut) *boxOut = box;
        if (!Touches(box, canvas)) return true;
        const bool wasTransparent = canvas.SetTransparentBackground(true);
        canvas.SetFont("Arial", FontPixelHeight(pt), color);
        DrawRotatedText(canvas, x, y, text.Angle, label);
        canvas.SetTransparentBackground(wasTransparent);
        return true;
    }

    const auto& shape = static_cast<const TPoligon&>(figure);
    int penWidth = 1;
    if (figure.Kind == KindPolyline)
        penWidth =
            RoundToInt32(static_cast<double>(static_cast<const TPoliline&>(shape).Width) * Scale);
    canvas.SetPen(style.pen, penWidth);
    if (!style.filled) {
        canvas.SetBrushNone();
    } else if (style.pattern != -1) {
        PreparePatternBrush(style.pattern);
        // A scale too small for a tile of one pixel fills with the style's colour.
        if (PatternBrush.isNull())
            canvas.SetBrushColor(style.brush);
        else
            canvas.SetBrushPattern(PatternBrush);
    } else {
        canvas.SetBrushColor(style.brush);
    }

    std::vector<QPoint>& points = PointBuffer();
    PixelBox box;
    const bool visible = TransformPoints(
        shape, [](const TMyPoint& p) { return QPoint(MapToBufferX(p.X), MapToBufferY(p.Y)); },
        points, box);
    if (!visible) return false;
    box = Widened(box, penWidth);
    if (boxOut) *boxOut = box;
    if (!Touches(box, canvas)) return true;
    if (figure.Kind == KindPolygon)
        canvas.Polygon(points.data(), static_cast<int>(points.size()));
    else
        canvas.Polyline(points.data(), static_cast<int>(points.size()));
    return true;
}

bool DrawHighlight(const TLayer& layer, int index, Canvas& canvas, bool isRoad) {
    const TFigure& figure = *layer.Figures.at(static_cast<size_t>(index));
    if (figure.Kind == KindText) return false;
    const auto& shape = static_cast<const TPoligon&>(figure);
    int penWidth = 1;
    TColor penColor = StyleOf(layer, figure).pen;
    // A polygon among the roads is highlighted as a building is.
    if (isRoad && figure.Kind == KindPolyline) {
        penWidth = RoundToInt32(static_cast<double>(static_cast<const TPoliline&>(shape).Width) *
                                Scale / kHighlightRoadDivisor);
        penColor = kRed;
    }
    canvas.SetPen(penColor, penWidth);
    canvas.SetBrushColor(kRed);
    std::vector<QPoint>& points = PointBuffer();
    PixelBox box;
    const bool visible = TransformPoints(
        shape, [](const TMyPoint& p) { return QPoint(MapToImageX(p.X), MapToImageY(p.Y)); }, points,
        box);
    if (!visible) return false;
    if (!Touches(Widened(box, penWidth), canvas)) return true;
    if (figure.Kind == KindPolygon)
        canvas.Polygon(points.data(), static_cast<int>(points.size()));
    else
        canvas.Polyline(points.data(), static_cast<int>(points.size()));
    return true;
}
