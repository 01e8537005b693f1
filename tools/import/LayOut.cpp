#include "tools/import/LayOut.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "model/LayerBuilder.h"
#include "tools/common/FigureParts.h"
#include "tools/import/InscribedCircle.h"

using namespace tarvelin;

namespace osmimport {

namespace {

// A label centred on `centre` along its line, a little below its middle.
void AddLabel(LayerBuilder& layer, MapXY centre, int angle, float size, const std::string& text) {
    const TMyPoint anchor = LabelAnchor(centre.x, centre.y, angle, EstimatedTextWidth(text, size),
                                        size * 96.0 / 72, 0.55);
    layer.Label(anchor.X, anchor.Y, size, angle, text);
}

// The longest run of segments that keeps its direction within 12 degrees.
std::pair<MapXY, MapXY> LongestStretch(const std::vector<MapXY>& pts) {
    std::pair<MapXY, MapXY> best{pts.front(), pts.front()};
    double bestLength = 0;
    size_t start = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const double h0 =
            std::atan2(pts[start + 1].y - pts[start].y, pts[start + 1].x - pts[start].x);
        const double h1 = std::atan2(pts[i].y - pts[i - 1].y, pts[i].x - pts[i - 1].x);
        double turn = std::abs(h1 - h0);
        if (turn > M_PI) turn = 2 * M_PI - turn;
        if (turn > 12 * M_PI / 180) start = i - 1;
        const double len = std::hypot(pts[i].x - pts[start].x, pts[i].y - pts[start].y);
        if (len > bestLength) {
            bestLength = len;
            best = {pts[start], pts[i]};
        }
    }
    return best;
}

// The angle of a ring's longest side, its closing side left out.
int LongestSideAngle(const std::vector<MapXY>& pts) {
    size_t longest = 0;
    double longestLength = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double len = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
        if (len > longestLength) longestLength = len, longest = i;
    }
    return longestLength > 0 ? UprightAngle(pts[longest + 1].x - pts[longest].x,
                                            pts[longest + 1].y - pts[longest].y)
                             : 0;
}

// The largest circle inside the building, where its number goes; its
// centroid with no room where none is found inside it.
Circle LabelCircle(const PlacedBuilding& building, InscribedCircleFinder& circles) {
    const std::vector<MapXY>& outline = building.rings.front();
    const std::vector<std::vector<MapXY>> holes(building.rings.begin() + 1, building.rings.end());
    const std::optional<Circle> circle = circles.Find(outline, holes);
    if (circle && RingContains(building.points, circle->centre)) return *circle;
    return {RingCentroid(outline), 0};
}

// The text size, in points, of a number whose label box fits the circle:
// its half-diagonal, at the estimated width, within the radius.
double NumberSize(const Circle& circle, const std::string& label) {
    const double emsAcross = EstimatedTextWidth(label, 1) * 72 / 96;
    const double diagonalPerPoint = std::hypot(emsAcross, 1.0) * 96 / 72;
    return std::clamp(2 * circle.radius / diagonalPerPoint, 1.5, 8.0);
}

}  // namespace

TownMap LayOut(const NamedMap& map) {
    TownMap out;
    for (const std::unique_ptr<TLayer>& layer : out.Layers()) layer->Visible = true;
    LayerBuilder roads(out.Layer(LayerRole::Roads)), basis(out.Layer(LayerRole::Basis)),
        homes(out.Layer(LayerRole::Homes)), numbers(out.Layer(LayerRole::Numbers)),
        street(out.Layer(LayerRole::Street));
    const std::span<const RoadClass> roadClasses = RoadClasses();
    for (const RoadClass& c : roadClasses) roads.Style(Rgb(c.r, c.g, c.b), Rgb(c.r, c.g, c.b));
    for (const AreaClass& c : AreaClasses())
        basis.Style(Rgb(c.r, c.g, c.b),
                    Rgb(std::max(0, c.r - 18), std::max(0, c.g - 18), std::max(0, c.b - 18)),
                    c.pattern);
    // Roads are drawn again over the land use, which would hide them: the
    // Roads layer comes first, so its own figures end up beneath Basis.
    const int roadStyleBase = static_cast<int>(basis.layer().StyleCount());
    for (const RoadClass& c : roadClasses) basis.Style(Rgb(c.r, c.g, c.b), Rgb(c.r, c.g, c.b));
    const int lineStyleBase = static_cast<int>(basis.layer().StyleCount());
    const std::span<const LineClass> lineClasses = LineClasses();
    for (const LineClass& c : lineClasses) basis.Style(Rgb(c.r, c.g, c.b), Rgb(c.r, c.g, c.b));
    homes.Style(Rgb(217, 208, 201), Rgb(176, 160, 148));
    numbers.Style(Rgb(0, 0, 0), Rgb(96, 84, 74));
    street.Style(Rgb(0, 0, 0), Rgb(40, 40, 48));
    numbers.layer().MinScale = 1.2;
    street.layer().MinScale = 0.5;
    const PlacedMap& placed = map.placed;

    // Roads, minor classes first so the main streets lie on top.
    std::vector<size_t> roadOrder(placed.roads.size());
    std::iota(roadOrder.begin(), roadOrder.end(), size_t{0});
    std::stable_sort(roadOrder.begin(), roadOrder.end(), [&](size_t a, size_t b) {
        return roadClasses[placed.roads[a].style].rank < roadClasses[placed.roads[b].style].rank;
    });
    // The Roads layer's figures lie beneath their copies in Basis, so their
    // order shows nowhere: it only decides what a click finds where roads of
    // one colour overlap, the one drawn first. Within a rank (roads of one
    // class share theirs) the named come first, so a click where an unnamed
    // link or driveway lies on a street names the street.
    std::vector<size_t> pickOrder = roadOrder;
    auto pickRank = [&](size_t i) {
        return std::pair(roadClasses[placed.roads[i].style].rank, map.roadNames[i] == " ");
    };
    std::stable_sort(pickOrder.begin(), pickOrder.end(),
                     [&](size_t a, size_t b) { return pickRank(a) < pickRank(b); });
    for (size_t i : pickOrder) {
        const PlacedRoad& road = placed.roads[i];
        roads.Polyline(road.style, ToPoints(road.points), roadClasses[road.style].width,
                       map.roadNames[i]);
    }

    // Land use, large areas first; then the roads again on top of them.
    std::vector<size_t> pieceOrder(placed.pieces.size());
    std::iota(pieceOrder.begin(), pieceOrder.end(), size_t{0});
    std::stable_sort(pieceOrder.begin(), pieceOrder.end(), [&](size_t a, size_t b) {
        return placed.pieces[a].area > placed.pieces[b].area;
    });
    // Waterways lie on the land use and beneath the roads, rails on the roads:
    // trams run along their streets.
    for (size_t i : pieceOrder)
        basis.Polygon(placed.pieces[i].style, ToPoints(placed.pieces[i].points), " ");
    auto addLines = [&](bool rails) {
        for (const PlacedLine& line : placed.lines)
            if (lineClasses[line.style].rail == rails)
                basis.Polyline(lineStyleBase + line.style, ToPoints(line.points),
                               lineClasses[line.style].width, " ");
    };
    addLines(false);
    for (size_t i : roadOrder) {
        const PlacedRoad& road = placed.roads[i];
        basis.Polyline(roadStyleBase + road.style, ToPoints(road.points),
                       roadClasses[road.style].width, " ");
    }
    addLines(true);

    InscribedCircleFinder circles;
    for (size_t k = 0; k < placed.buildings.size(); ++k) {
        const PlacedBuilding& building = placed.buildings[k];
        homes.Polygon(0, ToPoints(building.points), map.buildingNames[k]);
        if (map.buildingNames[k] == " ") continue;
        const std::string& label = map.houseNumbers[k];
        const Circle circle = LabelCircle(building, circles);
        AddLabel(numbers, circle.centre, LongestSideAngle(building.rings.front()),
                 static_cast<float>(NumberSize(circle, label)), label);
    }

    // Street names along the longest straight stretch of each named part.
    for (size_t i : roadOrder) {
        const PlacedRoad& road = placed.roads[i];
        if (road.osmName.empty() || roadClasses[road.style].rank == 0) continue;
        const std::string text = StreetLabel(road.osmName);
        const float size = 9;
        const auto [a, b] = LongestStretch(road.points);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < EstimatedTextWidth(text, size) * 1.15) continue;
        AddLabel(street, {(a.x + b.x) / 2, (a.y + b.y) / 2}, UprightAngle(b.x - a.x, b.y - a.y),
                 size, text);
    }
    return out;
}

}  // namespace osmimport
