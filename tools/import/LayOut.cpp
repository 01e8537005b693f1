#include "tools/import/LayOut.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/TownVars.h"

namespace osmimport {

namespace {

void AddStyle(TLayer& l, int r, int g, int b, int pen_r, int pen_g, int pen_b, int pattern = -1) {
    l.BrushColors.push_back({r | (g << 8) | (b << 16)});
    l.PenColors.push_back({pen_r | (pen_g << 8) | (pen_b << 16)});
    l.PatternIndexes.push_back({pattern});
}

std::vector<TMyPoint> ToPoints(const std::vector<MapXY>& xy) {
    std::vector<TMyPoint> out;
    out.reserve(xy.size());
    for (const MapXY& p : xy) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}

void AddPolyline(TLayer& layer, const std::vector<MapXY>& pts, int style, float width,
                 const std::string& name) {
    auto f = std::make_unique<TPoliline>();
    f->Style = style;
    f->Width = width;
    f->Points = ToPoints(pts);
    layer.AddFigure(std::move(f));
    layer.Names.push_back(name);
}

void AddPolygon(TLayer& layer, const std::vector<MapXY>& pts, int style, const std::string& name) {
    auto f = std::make_unique<TPoligon>();
    f->Style = style;
    f->Points = ToPoints(pts);
    layer.AddFigure(std::move(f));
    layer.Names.push_back(name);
}

double TextWidth(const std::string& utf8, double size) {
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars * 0.55 * size * 96 / 72;
}

void AddLabel(TLayer& layer, MapXY centre, int angle, float size, const std::string& text) {
    const double a = angle / 10.0 * M_PI / 180;
    const double alongX = std::cos(a), alongY = -std::sin(a), downX = std::sin(a),
                 downY = std::cos(a);
    const double w = TextWidth(text, size), h = size * 96.0 / 72;
    auto t = std::make_unique<TText>();
    t->X = static_cast<float>(centre.x - alongX * w / 2 - downX * h * 0.55);
    t->Y = static_cast<float>(centre.y - alongY * w / 2 - downY * h * 0.55);
    t->Size = size;
    t->Angle = angle;
    layer.AddFigure(std::move(t));
    layer.Names.push_back(text);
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

LaidOutMap LayOut(const NamedMap& map, EncodeCounts& counts) {
    LaidOutMap out{std::make_unique<MapLayers>(), 0, 0};
    MapLayers& l = *out.layers;
    TLayer* all[] = {&l.roads, &l.basis, &l.homes, &l.numbers, &l.street};
    for (int i = 0; i < 5; ++i) {
        all[i]->Name = LayerNames[i];
        all[i]->Visible = true;
    }
    const std::span<const RoadClass> roadClasses = RoadClasses();
    for (const RoadClass& c : roadClasses) AddStyle(l.roads, c.r, c.g, c.b, c.r, c.g, c.b);
    for (const AreaClass& c : AreaClasses())
        AddStyle(l.basis, c.r, c.g, c.b, std::max(0, c.r - 18), std::max(0, c.g - 18),
                 std::max(0, c.b - 18), c.pattern);
    // Roads are drawn again over the land use, which would hide them: the
    // Roads layer comes first, so its own figures end up beneath Basis.
    const int roadStyleBase = static_cast<int>(l.basis.StyleCount());
    for (const RoadClass& c : roadClasses) AddStyle(l.basis, c.r, c.g, c.b, c.r, c.g, c.b);
    AddStyle(l.homes, 217, 208, 201, 176, 160, 148);
    AddStyle(l.numbers, 0, 0, 0, 96, 84, 74);
    AddStyle(l.street, 0, 0, 0, 40, 40, 48);
    l.numbers.MinScale = 1.2;
    l.street.MinScale = 0.5;
    const PlacedMap& placed = map.placed;

    // Roads, minor classes first so the main streets lie on top.
    std::vector<size_t> roadOrder(placed.roads.size());
    std::iota(roadOrder.begin(), roadOrder.end(), size_t{0});
    std::stable_sort(roadOrder.begin(), roadOrder.end(), [&](size_t a, size_t b) {
        return roadClasses[placed.roads[a].style].rank < roadClasses[placed.roads[b].style].rank;
    });
    for (size_t i : roadOrder) {
        const PlacedRoad& road = placed.roads[i];
        AddPolyline(l.roads, road.points, road.style, roadClasses[road.style].width,
                    map.roadNames[i]);
    }

    // Land use, large areas first; then the roads again on top of them.
    std::vector<size_t> pieceOrder(placed.pieces.size());
    std::iota(pieceOrder.begin(), pieceOrder.end(), size_t{0});
    std::stable_sort(pieceOrder.begin(), pieceOrder.end(), [&](size_t a, size_t b) {
        return placed.pieces[a].area > placed.pieces[b].area;
    });
    for (size_t i : pieceOrder)
        AddPolygon(l.basis, placed.pieces[i].points, placed.pieces[i].style, " ");
    for (size_t i : roadOrder) {
        const PlacedRoad& road = placed.roads[i];
        AddPolyline(l.basis, road.points, roadStyleBase + road.style, roadClasses[road.style].width,
                    " ");
    }

    for (size_t k = 0; k < placed.buildings.size(); ++k) {
        const std::vector<MapXY>& pts = placed.buildings[k].points;
        AddPolygon(l.homes, pts, 0, map.buildingNames[k]);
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
        AddLabel(l.numbers, RingCentroid(pts), angle, static_cast<float>(size),
                 Encode(label, counts));
        ++out.numberLabels;
    }

    // Street names along the longest straight stretch of each named part.
    for (size_t i : roadOrder) {
        const PlacedRoad& road = placed.roads[i];
        if (road.osmName.empty() || roadClasses[road.style].rank == 0) continue;
        const std::string text = StreetLabel(road.osmName);
        const float size = 9;
        const auto [a, b] = LongestStretch(road.points);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < TextWidth(text, size) * 1.15) continue;
        AddLabel(l.street, {(a.x + b.x) / 2, (a.y + b.y) / 2}, UprightAngle(b.x - a.x, b.y - a.y),
                 size, Encode(text, counts));
        ++out.streetLabels;
    }
    return out;
}

}  // namespace osmimport
