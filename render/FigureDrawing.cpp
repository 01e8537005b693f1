#include "render/FigureDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/Rounding.h"
#include "platform/NameText.h"
#include "render/PatternTile.h"

namespace tarvelin {

using tarvelin::RoundToInt32;

namespace {

constexpr double kPatternTileMapUnits = 70;
constexpr int kHighlightRoadDivisor = 4;

// The box grown by `reach` on every side. Coordinates of far figures lie at
// the ends of 32 bits: the box saturates there instead of wrapping.
PixelBox Around(const PixelBox& box, int reach) {
    auto clamp = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return {clamp(int64_t{box.left} - reach), clamp(int64_t{box.top} - reach),
            clamp(int64_t{box.right} + reach), clamp(int64_t{box.bottom} + reach)};
}

// Whether a box can touch any pixel of the canvas.
bool Touches(const PixelBox& box, const Canvas& canvas) {
    const QRect area = canvas.LogicalBounds();
    return box.right >= area.left() && box.bottom >= area.top() && box.left <= area.right() &&
           box.top <= area.bottom();
}

}  // namespace

// What a figure is drawn with.
struct FigureDrawer::FigureStyle {
    TColor pen = 0;
    TColor brush = 0;
    int32_t pattern = -1;
    bool filled = false;
};

FigureDrawer::FigureDrawer(const View& view, const RenderStyle& style, QSize window)
    : view_(view),
      style_(style),
      ratio_(style.Ratio),
      window_(window),
      tiles_(style.Patterns.size()),
      tileMade_(style.Patterns.size(), false) {}

FigureDrawer::FigureStyle FigureDrawer::StyleOf(const TLayer& layer, const TFigure& figure) const {
    size_t s = static_cast<size_t>(figure.Style);
    const size_t count = layer.StyleCount();
    if (figure.Style < 0 || s >= count) {
        if (count == 0) return {};
        s = 0;
    }
    FigureStyle style{layer.GetStyleColor(layer.PenColors[s]),
                      layer.GetStyleColor(layer.BrushColors[s]),
                      layer.GetStyleColor(layer.PatternIndexes[s]), true};
    if (style.pattern < 0 || static_cast<size_t>(style.pattern) >= style_.Patterns.size())
        style.pattern = -1;
    return style;
}

const QImage& FigureDrawer::PatternTile(int pattern) {
    const size_t p = static_cast<size_t>(pattern);
    if (!tileMade_[p]) {
        // No surface drawn on is larger than the window and the pick
        // scratch's reach beyond it.
        const QSize limit(window_.width() + 64, window_.height() + 64);
        tiles_[p] = StretchedTile(style_.Patterns[p],
                                  RoundToInt32(kPatternTileMapUnits * view_.Scale * ratio_), limit);
        tileMade_[p] = true;
    }
    return tiles_[p];
}

// Transforms the points and takes their box in one pass; a shape without
// points gets a box that reaches nothing.
template <class Transform>
void FigureDrawer::TransformPoints(const TPoligon& shape, Transform toPixel, PixelBox& box) {
    points_.resize(shape.Points.size());
    box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < shape.Points.size(); ++i) {
        const QPoint p = toPixel(shape.Points[i]);
        points_[i] = p;
        box.left = std::min(box.left, p.x());
        box.right = std::max(box.right, p.x());
        box.top = std::min(box.top, p.y());
        box.bottom = std::max(box.bottom, p.y());
    }
}

void FigureDrawer::SetLinePen(Canvas& canvas, TColor color, double logicalWidth) const {
    // A line of one logical pixel or less is the ratio's whole pixels thick.
    if (ratio_ != 1 && RoundToInt32(logicalWidth) <= 1)
        canvas.SetHairlinePen(color, DeviceLineWidth(style_, logicalWidth));
    else
        canvas.SetPen(color, DeviceLineWidth(style_, logicalWidth));
}

PixelBox FigureDrawer::Widened(const PixelBox& box, int logicalPenWidth) const {
    const int halfPen = std::max(logicalPenWidth, 1) / 2;  // whole pixels, as the pen is drawn
    const int reach = DevicePixels(style_, halfPen + 2);
    return Around(box, reach);
}

bool Reaches(const PixelBox& box, QSize window) {
    return box.right >= 0 && box.bottom >= 0 && box.left < window.width() &&
           box.top < window.height();
}

int FontPixelHeight(int points, double dpi) {
    const double px = points * dpi / 72.0;
    return static_cast<int>(px >= 0 ? std::floor(px + 0.5) : std::ceil(px - 0.5));
}

QString DisplayName(const TLayer& layer, int index) {
    return index < 0 ? QString()
                     : NameToText(layer.NameOf(static_cast<size_t>(index)), layer.NamesEncoding);
}

void DrawRotatedText(Canvas& canvas, int x, int y, int angle, const QString& text) {
    canvas.TextOut(x, y, angle, text);
}

bool FigureDrawer::DrawFigure(const TLayer& layer, int index, Canvas& canvas, PixelBox* boxOut) {
    return Visit(layer, index, &canvas, boxOut);
}

bool FigureDrawer::Measure(const TLayer& layer, int index, PixelBox& box) {
    return Visit(layer, index, nullptr, &box);
}

bool FigureDrawer::Visit(const TLayer& layer, int index, Canvas* target, PixelBox* boxOut) {
    const TFigure& figure = *layer.Figures.at(static_cast<size_t>(index));
    // The style is looked up only for a figure drawn: measuring needs none.
    if (figure.Kind == KindText) {
        const auto& text = static_cast<const TText&>(figure);
        const int x = BufferX(text.X), y = BufferY(text.Y);
        const int logicalHeight = LogicalLabelHeight(text);
        const int height = LabelHeight(logicalHeight);
        // A label cannot reach further from its anchor than its length in
        // em squares plus its height, whatever its angle.
        const int logicalPx = logicalHeight > 0 ? logicalHeight : 12;
        // (One character a byte: the label's length is its name's.)
        const size_t chars = layer.NameOf(static_cast<size_t>(index)).size();
        const int64_t logicalReach = static_cast<int64_t>(chars + 2) * logicalPx * 3 / 2;
        const int reach = DevicePixels(style_, static_cast<double>(logicalReach));
        const PixelBox box = Around({x, y, x, y}, reach);
        if (!Reaches(box, window_)) return false;
        if (boxOut) *boxOut = box;
        if (!target || !Touches(box, *target)) return true;
        Canvas& canvas = *target;
        const FigureStyle style = StyleOf(layer, figure);
        const QString label = DisplayName(layer, index);
        const bool wasTransparent = canvas.SetTransparentBackground(true);
        canvas.SetFont(kLabelFace, height, style.pen);
        DrawRotatedText(canvas, x, y, text.Angle, label);
        canvas.SetTransparentBackground(wasTransparent);
        return true;
    }

    const auto& shape = static_cast<const TPoligon&>(figure);
    double lineWidth = 1;  // logical pixels
    if (figure.Kind == KindPolyline)
        lineWidth = static_cast<double>(static_cast<const TPoliline&>(shape).Width) * view_.Scale;
    const int penWidth = RoundToInt32(lineWidth);
    PixelBox box;
    TransformPoints(
        shape, [this](const TMyPoint& p) { return QPoint(BufferX(p.X), BufferY(p.Y)); }, box);
    box = Widened(box, penWidth);
    if (!Reaches(box, window_)) return false;
    if (boxOut) *boxOut = box;
    if (!target || !Touches(box, *target)) return true;
    Canvas& canvas = *target;
    const FigureStyle style = StyleOf(layer, figure);
    SetLinePen(canvas, style.pen, lineWidth);
    if (!style.filled) {
        canvas.SetBrushNone();
    } else if (style.pattern != -1) {
        const QImage& tile = PatternTile(style.pattern);
        // A scale too small for a tile of one pixel fills with the style's colour.
        if (tile.isNull())
            canvas.SetBrushColor(style.brush);
        else
            canvas.SetBrushPattern(tile);
    } else {
        canvas.SetBrushColor(style.brush);
    }
    if (figure.Kind == KindPolygon)
        canvas.Polygon(points_.data(), static_cast<int>(points_.size()));
    else
        canvas.Polyline(points_.data(), static_cast<int>(points_.size()));
    return true;
}

int FigureDrawer::LogicalLabelHeight(const TText& text) const {
    const double points = std::trunc(static_cast<double>(text.Size) * view_.Scale);
    // Sizes far beyond any screen in either direction are held at a bound.
    constexpr double kBound = INT32_MAX / 4096.0;
    const int pt = std::isnan(points) ? 0 : static_cast<int>(std::clamp(points, -kBound, kBound));
    return FontPixelHeight(pt, style_.LabelDpi);
}

int FigureDrawer::LabelHeight(int logicalHeight) const {
    // The font system's default height stands in for a height of 0.
    return logicalHeight > 0 || ratio_ == 1 ? DevicePixels(style_, logicalHeight)
                                            : DevicePixels(style_, 12);
}

LabelKey FigureDrawer::LabelKeyOf(const TLayer& layer, int index, PixelFormat format) const {
    const auto& text = static_cast<const TText&>(*layer.Figures.at(static_cast<size_t>(index)));
    return {DisplayName(layer, index), kLabelFace,
            LabelPixelHeight(LabelHeight(LogicalLabelHeight(text))), text.Angle,
            QuantizeColor(StyleOf(layer, text).pen, format)};
}

bool FigureDrawer::DrawHighlight(const TLayer& layer, int index, Canvas& canvas, bool isRoad) {
    const TFigure& figure = *layer.Figures.at(static_cast<size_t>(index));
    if (figure.Kind == KindText) return false;
    const auto& shape = static_cast<const TPoligon&>(figure);
    double lineWidth = 1;  // logical pixels
    TColor penColor = StyleOf(layer, figure).pen;
    // A polygon among the roads is highlighted as a building is.
    if (isRoad && figure.Kind == KindPolyline) {
        lineWidth = static_cast<double>(static_cast<const TPoliline&>(shape).Width) * view_.Scale /
                    kHighlightRoadDivisor;
        penColor = kRed;
    }
    const int penWidth = RoundToInt32(lineWidth);
    SetLinePen(canvas, penColor, lineWidth);
    canvas.SetBrushColor(kRed);
    PixelBox box;
    TransformPoints(
        shape, [this](const TMyPoint& p) { return QPoint(ImageX(p.X), ImageY(p.Y)); }, box);
    box = Widened(box, penWidth);
    if (!Reaches(box, window_)) return false;
    if (!Touches(box, canvas)) return true;
    if (figure.Kind == KindPolygon)
        canvas.Polygon(points_.data(), static_cast<int>(points_.size()));
    else
        canvas.Polyline(points_.data(), static_cast<int>(points_.size()));
    return true;
}

}  // namespace tarvelin
