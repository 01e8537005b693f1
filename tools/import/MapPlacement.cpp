#include "tools/import/MapPlacement.h"

#include "tools/import/OsmImport.h"

namespace osmimport {

Box ChooseExtent(const std::optional<Box>& bbox, const std::optional<Box>& fileBox,
                 const std::optional<Box>& dataExtent, const std::string& input) {
    if (bbox) {
        const auto [minLon, minLat, maxLon, maxLat] = *bbox;
        if (const auto problem = ExtentProblem(minLon, minLat, maxLon, maxLat))
            throw ImportError("--bbox " + BoxText(minLon, minLat, maxLon, maxLat) + ": " +
                              *problem);
        return *bbox;
    }
    if (!fileBox && !dataExtent) throw ImportError(input + ": no map data in the extent");
    const Box box = fileBox ? *fileBox : *dataExtent;
    const auto [minLon, minLat, maxLon, maxLat] = box;
    if (const auto problem = ExtentProblem(minLon, minLat, maxLon, maxLat))
        throw ImportError(
            input + ": " + (fileBox ? "its bounding box " : "the extent of its data ") +
            BoxText(minLon, minLat, maxLon, maxLat) + " cannot be mapped: " + *problem);
    return box;
}

PlacedMap PlaceOnMap(ClassifiedFeatures&& features, const Box& extent,
                     std::map<std::string, size_t>& skipped) {
    const LocalProjection project(extent[0], extent[1], extent[2], extent[3]);
    PlacedMap map;
    const double w = map.width = project.Width(), h = map.height = project.Height();
    auto toXY = [&](const LonLatRing& ring) {
        std::vector<MapXY> out;
        out.reserve(ring.size());
        for (const LonLat& p : ring) out.push_back(project(p.lon, p.lat));
        return out;
    };
    auto withHoles = [&](const std::vector<MapXY>& outer, const std::vector<LonLatRing>& inners) {
        std::vector<MapXY> pts = outer;
        for (const LonLatRing& inner : inners) {
            const auto hole = ClipPolygon(toXY(inner), w, h);
            if (hole.empty()) continue;
            pts.push_back(outer.front());
            pts.insert(pts.end(), hole.begin(), hole.end());
            pts.push_back(hole.front());
        }
        return pts;
    };

    for (ClassifiedRoad& road : features.roads) {
        auto parts = ClipPolyline(toXY(road.points), w, h);
        if (parts.empty()) ++skipped["roads outside the extent"];
        for (auto& part : parts) map.roads.push_back({road.style, road.name, std::move(part)});
    }
    for (ClassifiedArea& a : features.areas) {
        const bool building = a.style == ClassifiedArea::kBuilding;
        for (size_t k = 0; k < a.outers.size(); ++k) {
            const auto outer = ClipPolygon(toXY(a.outers[k]), w, h);
            if (outer.empty()) {
                ++skipped[building ? "buildings outside the extent" : "areas outside the extent"];
                continue;
            }
            if (building)
                map.buildings.push_back({a.street, a.number, withHoles(outer, a.inners[k])});
            else
                map.pieces.push_back({a.style, RingArea(outer), withHoles(outer, a.inners[k])});
        }
    }
    for (OsmAddressPoint& p : features.addresses)
        map.addresses.push_back(
            {project(p.at.lon, p.at.lat), std::move(p.street), std::move(p.number)});
    return map;
}

}  // namespace osmimport
