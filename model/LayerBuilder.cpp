/*
 * Fills a layer through short calls, keeping its parallel lists in step, and offers the arithmetic
 * for placing labels. A caller adds a style first and passes its number to the shapes. For a label
 * along a line, UprightAngle gives the angle that LabelAnchor then turns into a corner point.
 */
#include "model/LayerBuilder.h"

#include <cmath>
#include <numbers>

namespace tarvelin {

int LayerBuilder::Style(int32_t brush, int32_t pen, int32_t pattern) {
    // All three lists grow together, since one style number indexes each of them.
    layer_.BrushColors.push_back({brush});
    layer_.PenColors.push_back({pen});
    layer_.PatternIndexes.push_back({pattern});
    return static_cast<int>(layer_.BrushColors.size()) - 1;
}

TPoligon& LayerBuilder::Polygon(int style, const std::vector<TMyPoint>& points,
                                const std::string& name) {
    TPoligon f;
    f.Style = style;
    f.Points = points;
    layer_.Names.push_back(name);
    return layer_.AddFigure(f);
}

TPoliline& LayerBuilder::Polyline(int style, const std::vector<TMyPoint>& points, float width,
                                  const std::string& name) {
    TPoliline f;
    f.Style = style;
    f.Width = width;
    f.Points = points;
    layer_.Names.push_back(name);
    return layer_.AddFigure(f);
}

TText& LayerBuilder::Label(float x, float y, float size, int angle, const std::string& text) {
    TText t;
    t.X = x;
    t.Y = y;
    t.Size = size;
    t.Angle = angle;
    layer_.Names.push_back(text);
    return layer_.AddFigure(t);
}

int UprightAngle(double dx, double dy) {
    // dy is negated because y grows downwards. Direction (-1, 1) gives -135 degrees, which the
    // next step turns to 45.
    double a = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    if (a <= -90) a += 180;
    if (a > 90) a -= 180;
    int tenths = static_cast<int>(std::lround(a * 10));
    // Rounding can reach the excluded end again: -89.97 degrees becomes -900 tenths, folded here
    // to 900.
    if (tenths <= -900) tenths += 1800;
    return tenths;
}

TMyPoint LabelAnchor(double x, double y, int angle, double width, double height,
                     double downFraction) {
    const double a = angle / 10.0 * std::numbers::pi / 180;
    // Unit vectors along the text and down its height. At angle 900 they are (0, -1) and (1, 0),
    // so width 10 and height 4 put the anchor at (x - 2, y + 5).
    const double alongX = std::cos(a), alongY = -std::sin(a);
    const double downX = std::sin(a), downY = std::cos(a);
    return {static_cast<float>(x - alongX * width / 2 - downX * height * downFraction),
            static_cast<float>(y - alongY * width / 2 - downY * height * downFraction)};
}

double EstimatedTextWidth(const std::string& utf8, double size) {
    size_t chars = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars * 0.55 * size * 96 / 72;
}

}  // namespace tarvelin
