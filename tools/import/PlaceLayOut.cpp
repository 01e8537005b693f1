#include "tools/import/PlaceLayOut.h"

#include <cmath>
#include <optional>

#include "model/LayerBuilder.h"
#include "tools/import/InscribedCircle.h"

namespace osmimport {
namespace {

// Places are drawn from the street names' scale on.
constexpr double kPlacesMinScale = 0.5;
// Two places of one kind and name nearer than this are one (metres).
constexpr double kSamePlace = 100;

using Ring = std::vector<MapXY>;

// Where a place goes on the map, or nothing for one outside it.
std::optional<MapXY> PlaceSpot(const OsmPointOfInterest& point, const LocalProjection& project,
                               InscribedCircleFinder& circles) {
    const double w = project.Width(), h = project.Height();
    const auto toXY = [&](const LonLatRing& ring) {
        Ring out;
        for (const LonLat& p : ring) out.push_back(project(p.lon, p.lat));
        return out;
    };
    if (point.outers.size() == 1 && point.outers.front().size() == 1) {
        const LonLat& at = point.outers.front().front();
        const MapXY p = project(at.lon, at.lat);
        if (p.x < 0 || p.y < 0 || p.x > w || p.y > h) return std::nullopt;
        return p;
    }
    // The largest piece of the area inside the map, and the holes in it.
    std::optional<size_t> largest;
    Ring outline;
    double largestArea = 0;
    for (size_t i = 0; i < point.outers.size(); ++i) {
        Ring piece = ClipPolygon(toXY(point.outers[i]), w, h);
        const double area = piece.size() >= 3 ? RingArea(piece) : 0;
        if (area > largestArea) largest = i, largestArea = area, outline = std::move(piece);
    }
    if (!largest) return std::nullopt;
    std::vector<Ring> holes;
    if (*largest < point.inners.size())
        for (const LonLatRing& inner : point.inners[*largest]) holes.push_back(toXY(inner));
    if (const std::optional<Circle> circle = circles.Find(outline, holes);
        circle && RingContains(outline, circle->centre))
        return circle->centre;
    return RingCentroid(outline);
}

}  // namespace

std::unique_ptr<PlaceLayer> LayOutPlaces(const std::vector<OsmPointOfInterest>& points,
                                         const Box& extent, NameChanges& changes,
                                         std::map<std::string, size_t>& skipped) {
    const LocalProjection project(extent[0], extent[1], extent[2], extent[3]);
    InscribedCircleFinder circles;
    auto places = std::make_unique<PlaceLayer>();
    places->Layer.Visible = true;
    places->Layer.MinScale = kPlacesMinScale;
    LayerBuilder layer(places->Layer);
    // Per kind and name, where the places kept lie.
    std::map<std::pair<int, std::string>, std::vector<MapXY>> kept;
    for (const OsmPointOfInterest& point : points) {
        const std::optional<MapXY> spot = PlaceSpot(point, project, circles);
        if (!spot) {
            ++skipped["places outside the map"];
            continue;
        }
        std::string name = CleanName(point.name, changes);
        std::vector<MapXY>& same = kept[{point.kind, name}];
        if (std::any_of(same.begin(), same.end(), [&](MapXY p) {
                return std::hypot(p.x - spot->x, p.y - spot->y) < kSamePlace;
            })) {
            ++skipped["places of a kind and name kept close by"];
            continue;
        }
        same.push_back(*spot);
        layer.Polygon(places->StyleOf(point.kind),
                      {{static_cast<float>(spot->x), static_cast<float>(spot->y)}},
                      std::move(name));
    }
    return places;
}

}  // namespace osmimport
