/*
 * Draws a place's symbol as a small image and puts it on the map's canvas. Each symbol's picture
 * is a short text of drawing commands, which is parsed into steps once, at the first use, and kept
 * from then on. PlaceSymbolPicture lays discs over one another from the largest to the smallest,
 * then plays the steps on top, scaled from grid units to device pixels. Points are rounded to
 * whole pixels before they are drawn, and colours are first reduced to the map's pixel format.
 * DrawPlaceSymbol only copies a finished image, so one image can serve many places.
 */
#include "render/PlaceSymbols.h"

#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/Rounding.h"

namespace tarvelin {

namespace {

constexpr TColor kWhite = 0xFFFFFF;

// The pictures, on a grid of -8..8 each way (y down) that fills the disc
// but for its rim: "P" a filled polygon, "L<w>" a line w units wide, "D"
// a filled disc (centre, radius), "R<w>" a ring; "C" draws what follows in
// the disc's colour (to cut a window), "W" in white again.
const char* PictureOf(PlaceSymbol symbol) {
    switch (symbol) {
        case PlaceSymbol::Dot:
            return "D 0,0 3";
        case PlaceSymbol::Cross:
            return "P -2,-7 2,-7 2,-2 7,-2 7,2 2,2 2,7 -2,7 -2,2 -7,2 -7,-2 -2,-2";
        case PlaceSymbol::LetterH:
            return "P -6,-7 -3,-7 -3,-2 3,-2 3,-7 6,-7 6,7 3,7 3,2 -3,2 -3,7 -6,7";
        case PlaceSymbol::Tooth:
            return "P -6,-6 -2,-7 0,-5 2,-7 6,-6 5,0 4,7 2,7 0,2 -2,7 -4,7 -5,0";
        case PlaceSymbol::Paw:
            return "D 0,3 4;D -5,-2 2;D -2,-6 2;D 2,-6 2;D 5,-2 2";
        case PlaceSymbol::Train:
            // The body comes first, then C cuts a window of 6 by 4 units into it, and W returns to
            // white; without W the two lines at the foot would be drawn in the disc's colour.
            return "P -5,-7 5,-7 5,4 -5,4;C;P -3,-5 3,-5 3,-1 -3,-1;W;L2 -3,5 -5,8;L2 3,5 5,8";
        case PlaceSymbol::LetterM:
            return "P -7,7 -7,-7 -4,-7 0,0 4,-7 7,-7 7,7 4,7 4,-2 0,4 -4,-2 -4,7";
        case PlaceSymbol::Tram:
            return "L1 -3,-8 3,-8;L1 0,-8 0,-6;P -5,-6 5,-6 5,5 -5,5;C;P -3,-4 3,-4 3,0 -3,0;W;"
                   "L2 -3,6 -5,8;L2 3,6 5,8";
        case PlaceSymbol::Bus:
            return "P -6,-7 6,-7 6,4 -6,4;C;P -4,-5 4,-5 4,-1 -4,-1;W;D -4,5 2;D 4,5 2";
        case PlaceSymbol::Car:
            return "P -4,-4 4,-4 6,0 7,0 7,4 -7,4 -7,0 -6,0;D -4,5 2;D 4,5 2";
        case PlaceSymbol::Pump:
            return "P -6,-7 2,-7 2,7 -6,7;C;P -4,-5 0,-5 0,-1 -4,-1;W;L2 2,-4 5,-1 5,5 4,6";
        case PlaceSymbol::LetterP:
            return "P -5,-7 2,-7 5,-5 6,-2 5,1 2,3 -1,3 -1,7 -5,7;C;P -1,-4 1,-4 2,-2 1,0 -1,0";
        case PlaceSymbol::Cup:
            return "P -6,-3 4,-3 4,3 2,6 -4,6 -6,3;L2 4,-1 7,-1 7,2 4,3;L1 -3,-7 -2,-5;L1 1,-7 "
                   "2,-5";
        case PlaceSymbol::ForkKnife:
            return "L2 -4,-7 -4,7;L1 -6,-7 -6,-3 -2,-3 -2,-7;P 3,-7 5,-5 5,1 4,1 4,7 3,7";
        case PlaceSymbol::Burger:
            return "P -6,-2 -5,-5 -2,-7 2,-7 5,-5 6,-2;P -7,0 7,0 7,2 -7,2;P -6,4 6,4 5,7 -5,7";
        case PlaceSymbol::Glass:
            return "P -6,-6 6,-6 1,0 1,5 4,7 -4,7 -1,5 -1,0";
        case PlaceSymbol::Basket:
            return "P -7,-2 7,-2 5,7 -5,7;L1 -4,-2 -1,-7;L1 4,-2 1,-7";
        case PlaceSymbol::Bag:
            return "P -6,-3 6,-3 7,7 -7,7;L2 -3,-3 -3,-6 3,-6 3,-3";
        case PlaceSymbol::Loaf:
            return "P -7,2 -6,-2 -3,-5 3,-5 6,-2 7,2 6,5 -6,5;C;L1 -3,-2 -1,2;L1 1,-2 3,2";
        case PlaceSymbol::Shirt:
            return "P -3,-7 3,-7 7,-4 5,-1 4,-2 4,7 -4,7 -4,-2 -5,-1 -7,-4";
        case PlaceSymbol::Book:
            return "P -7,-6 -1,-5 -1,7 -7,6;P 1,-5 7,-6 7,6 1,7";
        case PlaceSymbol::Flower:
            return "D 0,-4 2;D -4,-1 2;D 4,-1 2;D -2,3 2;D 2,3 2;C;D 0,0 1";
        case PlaceSymbol::Scissors:
            return "R1 -4,4 3;R1 4,4 3;L2 -2,2 4,-7;L2 2,2 -4,-7";
        case PlaceSymbol::Bottle:
            return "P -2,-8 2,-8 2,-5 5,-2 5,7 -5,7 -5,-2 -2,-5";
        case PlaceSymbol::Bolt:
            return "P 1,-8 -5,1 -1,1 -2,8 5,-2 1,-2";
        case PlaceSymbol::Hammer:
            return "P -6,-7 3,-7 3,-3 -6,-3;P -1,-3 1,-3 1,8 -1,8";
        case PlaceSymbol::Booth:
            return "P -7,-3 0,-8 7,-3;P -5,-3 5,-3 5,7 -5,7;C;P -3,-1 3,-1 3,3 -3,3";
        case PlaceSymbol::Glasses:
            return "R2 -4,0 3;R2 4,0 3;L1 -1,0 1,0";
        case PlaceSymbol::Awning:
            return "P -7,-7 7,-7 7,-2 -7,-2;L2 -6,-2 -6,7;L2 6,-2 6,7;P -4,2 4,2 4,7 -4,7";
        case PlaceSymbol::Columns:
            return "P 0,-8 8,-4 -8,-4;P -7,5 7,5 7,7 -7,7;L2 -5,-3 -5,4;L2 0,-3 0,4;L2 5,-3 5,4";
        case PlaceSymbol::Envelope:
            return "P -7,-5 7,-5 7,5 -7,5;C;L1 -7,-5 0,1 7,-5";
        case PlaceSymbol::Shield:
            return "P -6,-7 6,-7 6,0 3,5 0,8 -3,5 -6,0";
        case PlaceSymbol::Flame:
            return "P 0,-8 4,-3 5,2 3,6 0,8 -3,6 -5,2 -4,-2 -2,1 -1,-3";
        case PlaceSymbol::Flag:
            return "L2 -5,-8 -5,8;P -4,-7 6,-7 4,-4 6,-1 -4,-1";
        case PlaceSymbol::Briefcase:
            return "P -7,-3 7,-3 7,6 -7,6;L2 -3,-3 -3,-6 3,-6 3,-3";
        case PlaceSymbol::House:
            return "P 0,-8 8,-1 5,-1 5,7 -5,7 -5,-1 -8,-1;C;P -2,2 2,2 2,7 -2,7";
        case PlaceSymbol::Cap:
            return "P 0,-6 8,-2 0,2 -8,-2;P -4,0 4,0 4,4 0,6 -4,4;L1 6,-1 6,4";
        case PlaceSymbol::Masks:
            return "P -6,-6 6,-6 6,0 3,5 0,6 -3,5 -6,0;C;D -3,-2 1;D 3,-2 1;L1 -3,2 0,3 3,2";
        case PlaceSymbol::Film:
            return "P -6,-7 6,-7 6,7 -6,7;C;P -3,-5 3,-5 3,-1 -3,-1;P -3,1 3,1 3,5 -3,5";
        case PlaceSymbol::Star:
            return "P 0,-8 2,-3 8,-3 3,1 5,7 0,3 -5,7 -3,1 -8,-3 -2,-3";
        case PlaceSymbol::Church:
            return "L1 0,-8 0,-4;L1 -2,-6 2,-6;P 0,-4 5,0 5,7 -5,7 -5,0;C;P -1,3 1,3 1,7 -1,7";
        case PlaceSymbol::Obelisk:
            return "P -1,-8 1,-8 3,5 -3,5;P -5,5 5,5 5,7 -5,7";
        case PlaceSymbol::Tower:
            return "P -6,-7 -4,-7 -4,-5 -1,-5 -1,-7 1,-7 1,-5 4,-5 4,-7 6,-7 6,7 -6,7;C;P -1,2 1,2 "
                   "1,7 -1,7";
        case PlaceSymbol::Bed:
            return "P -7,-1 7,-1 7,4 -7,4;L2 -7,-6 -7,7;L2 7,2 7,7;D -4,-3 2";
        case PlaceSymbol::Tree:
            return "D 0,-3 5;P -1,1 1,1 1,8 -1,8";
        case PlaceSymbol::Ball:
            return "R2 0,0 6;L1 -6,0 6,0;L1 0,-6 0,6";
        case PlaceSymbol::Waves:
            return "L2 -7,-3 -4,-5 -1,-3 2,-5 5,-3 7,-4;L2 -7,2 -4,0 -1,2 2,0 5,2 7,1;"
                   "L2 -7,7 -4,5 -1,7 2,5 5,7 7,6";
    }
    return "";
}

// A circle's outline as a polygon of device points.
std::vector<QPoint> CirclePoints(double cx, double cy, double radius) {
    // Three corners to a pixel of radius, cut to a whole number and held between 8 and 48: radius
    // 8 gives 24, radius 2 gives 6 and so 8, and from radius 16 on it stays at 48.
    const int corners = std::clamp(static_cast<int>(radius * 3), 8, 48);
    std::vector<QPoint> points;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * std::numbers::pi * k / corners;
        // The corners start at the right of the centre, and the first is not repeated at the end.
        // A polygon closes by itself, but whoever draws these as a line has to close them.
        points.emplace_back(tarvelin::RoundToInt32(cx + radius * std::cos(a)),
                            tarvelin::RoundToInt32(cy + radius * std::sin(a)));
    }
    return points;
}

// Draws on a picture of its own as the map's canvas draws: aliased, a pen of
// one pixel exactly one pixel wide, wider ones with round ends; colours as a
// pixel of the map's format holds them.
class SymbolPainter {
  public:
    // The painter stays open on the image for as long as this object lives, so the image has to
    // outlive it.
    SymbolPainter(QImage& image, PixelFormat format) : painter_(&image), format_(format) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    void Polygon(const std::vector<QPoint>& points, TColor color) {
        // The outline has the fill's own colour, so the pixels on the edge belong to the shape: a
        // disc of radius 8 spans 17 pixels, 8 on each side of its centre and the centre itself.
        QPen pen(Color(color));
        pen.setWidth(0);
        painter_.setPen(pen);
        painter_.setBrush(Color(color));
        painter_.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    }
    void Polyline(const std::vector<QPoint>& points, TColor color, int width) {
        QPen pen(Color(color));
        pen.setWidth(width <= 1 ? 0 : width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_.setPen(pen);
        painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    void Disc(double cx, double cy, double radius, TColor color) {
        Polygon(CirclePoints(cx, cy, radius), color);
    }

  private:
    QColor Color(TColor c) const { return ToQColor(QuantizeColor(c, format_)); }

    QPainter painter_;
    PixelFormat format_;
};

// One step of a picture, read from its text.
struct Step {
    enum Op { Polygon, Line, Disc, Ring, DiscColor, White } op;
    double width = 0;             // of a line or ring, grid units
    std::vector<double> numbers;  // x, y pairs; a disc's or ring's radius last
};

// Splits the text at semicolons, then each command at blanks and commas: R1 -4,4 3 becomes a Ring
// of width 1 with the numbers -4, 4 and 3. A disc or ring must have its three numbers, since
// DrawPicture reads the third without a check.
std::vector<Step> ReadPicture(const char* text) {
    std::vector<Step> steps;
    for (const QString& command : QString::fromLatin1(text).split(';', Qt::SkipEmptyParts)) {
        QStringList parts = command.split(' ', Qt::SkipEmptyParts);
        const QString op = parts.takeFirst();
        Step step{Step::Polygon, op.mid(1).toDouble(), {}};
        for (const QString& part : parts)
            for (const QString& n : part.split(',')) step.numbers.push_back(n.toDouble());
        // C, W and D are compared whole, L and R by their first letter because a width follows it;
        // whatever matches none of these is taken as a polygon.
        step.op = op == "C"            ? Step::DiscColor
                  : op == "W"          ? Step::White
                  : op.startsWith('L') ? Step::Line
                  : op == "D"          ? Step::Disc
                  : op.startsWith('R') ? Step::Ring
                                       : Step::Polygon;
        steps.push_back(std::move(step));
    }
    return steps;
}

// Every symbol's picture, read once.
const std::vector<Step>& Picture(PlaceSymbol symbol) {
    static const std::vector<std::vector<Step>> pictures = [] {
        std::vector<std::vector<Step>> all;
        // Waves has to stay the enum's last value: the table ends with it, and the lookup below
        // does not check its index.
        for (int s = 0; s <= static_cast<int>(PlaceSymbol::Waves); ++s)
            all.push_back(ReadPicture(PictureOf(static_cast<PlaceSymbol>(s))));
        return all;
    }();
    return pictures[static_cast<size_t>(symbol)];
}

// Draws a picture, a grid unit being `unit` device pixels.
void DrawPicture(SymbolPainter& canvas, QPoint centre, double unit, PlaceSymbol symbol,
                 TColor disc) {
    TColor color = kWhite;
    std::vector<QPoint> points;
    for (const Step& step : Picture(symbol)) {
        points.clear();
        // Stopping at i + 1 leaves out an odd last number, so a disc's radius is not taken for a
        // coordinate. With centre 8,8 and a unit of 0.7875, the corner 5,4 comes to 11.9375 and
        // 11.15, that is pixel 12,11.
        for (size_t i = 0; i + 1 < step.numbers.size(); i += 2)
            points.emplace_back(tarvelin::RoundToInt32(centre.x() + step.numbers[i] * unit),
                                tarvelin::RoundToInt32(centre.y() + step.numbers[i + 1] * unit));
        const int width = std::max(1, tarvelin::RoundToInt32(step.width * unit));
        switch (step.op) {
            case Step::DiscColor:
                color = disc;
                break;
            case Step::White:
                color = kWhite;
                break;
            case Step::Polygon:
                canvas.Polygon(points, color);
                break;
            case Step::Line:
                canvas.Polyline(points, color, width);
                break;
            case Step::Disc:
                canvas.Disc(points[0].x(), points[0].y(), step.numbers[2] * unit, color);
                break;
            case Step::Ring: {
                std::vector<QPoint> ring =
                    CirclePoints(points[0].x(), points[0].y(), step.numbers[2] * unit);
                // A polyline stays open, so the first corner is added again to close the ring.
                ring.push_back(ring.front());
                canvas.Polyline(ring, color, width);
                break;
            }
        }
    }
}

}  // namespace

// Both edge pixels count, hence the + 1: radius 8 gives a box of 17 by 17. For the same radius, a
// highlighted symbol's red disc reaches beyond this box.
QRect PlaceSymbolBox(QPoint centre, int radius) {
    return QRect(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1);
}

QImage PlaceSymbolPicture(int radius, double ratio, PlaceSymbol symbol, TColor disc,
                          bool highlighted, PixelFormat format) {
    // The image reaches one pixel further than the rounded width of the red band, because that
    // rounding can go down: at ratio 1.5, 4.5 becomes 4, yet the red disc of radius + 4.5 must
    // fit, and a reach of radius + 5 holds it.
    const int reach = radius + (highlighted ? tarvelin::RoundToInt32(3 * ratio) + 1 : 0);
    QImage picture(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and those outside the discs are not painted later, so
    // they are cleared first.
    picture.fill(Qt::transparent);
    SymbolPainter canvas(picture, format);
    const QPoint centre(reach, reach);
    if (highlighted) canvas.Disc(reach, reach, radius + 3 * ratio, kRed);
    canvas.Disc(reach, reach, radius, kWhite);
    // The rim is at least one pixel, also for ratios below 1. With radius 8 and ratio 1 the
    // coloured disc has radius 7, and a grid unit is 7 * 0.9 / 8 = 0.7875 pixels.
    const double rim = std::max(1.0, ratio);
    canvas.Disc(reach, reach, radius - rim, disc);
    // The grid's 8 units reach to a little inside the rim.
    DrawPicture(canvas, centre, (radius - rim) * 0.9 / 8, symbol, disc);
    return picture;
}

// The picture's width is odd, 2 * reach + 1, so its whole-number half is reach and the middle
// pixel lands on centre: 25 / 2 = 12.
void DrawPlaceSymbol(Canvas& canvas, QPoint centre, const QImage& picture) {
    canvas.Painter().drawImage(centre - QPoint(picture.width() / 2, picture.height() / 2), picture);
}

}  // namespace tarvelin
