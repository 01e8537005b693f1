#include "tools/import/LayOut.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/LayerBuilder.h"
#include "tools/common/FigureParts.h"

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
    for (size_t i : roadOrder) {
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
    for (size_t i : pieceOrder)
        basis.Polygon(placed.pieces[i].style, ToPoints(placed.pieces[i].points), " ");
    for (size_t i : roadOrder) {
        const PlacedRoad& road = placed.roads[i];
        basis.Polyline(roadStyleBase + road.style, ToPoints(road.points),
                       roadClasses[road.style].width, " ");
    }

    for (size_t k = 0; k < placed.buildings.size(); ++k) {
        const std::vector<MapXY>& pts = placed.buildings[k].points;
        homes.Polygon(0, ToPoints(pts), map.buildingNames[k]);
        if (map.buildingNames[k] == " ") continue;
        // The house number inside the building, along its longest side, sized to fit.
        const std::string& label = map.houseNumbers[k];
        size_t longest = 0;
        double longestLength = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const double len = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
            if (len > longestLength) longestLength = len, longest = i;
        }
        const double footprint = RingArea(pts);
        const double across = longestLength > 0 ? footprint / longestLength : 0;
        const double size =
            std::clamp(std::min(across * 0.5,
                                longestLength * 0.75 / std::max<size_t>(1, label.size()) / 0.55) *
                           72 / 96,
                       1.5, 8.0);
        const int angle = longestLength > 0 ? UprightAngle(pts[longest + 1].x - pts[longest].x,
                                                           pts[longest + 1].y - pts[longest].y)
                                            : 0;
        AddLabel(numbers, RingCentroid(pts), angle, static_cast<float>(size), label);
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
