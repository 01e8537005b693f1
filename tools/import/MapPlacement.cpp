/*
 * Settles the box the map covers, then turns classified features from longitude and latitude into
 * map coordinates cut to that box. Roads and lines are clipped as open paths and may fall into
 * several parts; areas are clipped as rings, their holes bridged into the outline. Areas the
 * extract cut through also have their open chains closed along the map's edge before their holes
 * are shared out.
 */
#include "tools/import/MapPlacement.h"

#include <algorithm>
#include <iterator>

#include "tools/import/EdgeClosing.h"
#include "tools/import/HoleBridging.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace osmimport {

Box ChooseExtent(const std::optional<Box>& bbox, const std::optional<Box>& fileBox,
                 const std::optional<Box>& dataExtent, const std::string& input) {
    // A box given by the user is checked first and on its own, so the error names the option and
    // not the input file.
    if (bbox) {
        const auto [minLon, minLat, maxLon, maxLat] = *bbox;
        if (const auto problem = ExtentProblem(minLon, minLat, maxLon, maxLat))
            throw ImportError("--bbox " + BoxText(minLon, minLat, maxLon, maxLat) + ": " +
                              *problem);
        return *bbox;
    }
    if (!fileBox && !dataExtent) throw ImportError(input + ": no map data in the extent");
    // One of the two is set by now; the file's own box wins over the extent of its data.
    const Box box = fileBox ? *fileBox : *dataExtent;
    const auto [minLon, minLat, maxLon, maxLat] = box;
    if (const auto problem = ExtentProblem(minLon, minLat, maxLon, maxLat))
        throw ImportError(
            input + ": " + (fileBox ? "its bounding box " : "the extent of its data ") +
            BoxText(minLon, minLat, maxLon, maxLat) + " cannot be mapped: " + *problem);
    return box;
}

namespace {

using Ring = std::vector<MapXY>;

// The holes that lie in the outline, judged by their corners.
std::vector<Ring> HolesIn(const Ring& outer, const std::vector<Ring>& holes) {
    // One corner inside is enough, so a hole can be kept for more than one outline. Holes are
    // copied because the same list is tested against every outline.
    std::vector<Ring> in;
    for (const Ring& hole : holes)
        if (std::any_of(hole.begin(), hole.end(), [&](MapXY p) { return RingContains(outer, p); }))
            in.push_back(hole);
    return in;
}

}  // namespace

PlacedMap PlaceOnMap(ClassifiedFeatures&& features, const Box& extent,
                     std::map<std::string, size_t>& skipped) {
    const LocalProjection project(extent[0], extent[1], extent[2], extent[3]);
    PlacedMap map;
    // The extent's size in metres, which every clip below uses as its far limits.
    const double w = map.width = project.Width(), h = map.height = project.Height();
    auto toXY = [&](const LonLatRing& ring) {
        Ring out;
        out.reserve(ring.size());
        for (const LonLat& p : ring) out.push_back(project(p.lon, p.lat));
        return out;
    };
    // Rings with nothing left inside the extent are dropped, so the result can be shorter than the
    // input and its indexes need not match.
    auto clipped = [&](const std::vector<LonLatRing>& rings) {
        std::vector<Ring> out;
        for (const LonLatRing& ring : rings)
            if (Ring r = ClipPolygon(toXY(ring), w, h); !r.empty()) out.push_back(std::move(r));
        return out;
    };
    auto place = [&](const ClassifiedArea& a, Ring outer, std::vector<Ring> holes) {
        // Must come first: the building branch moves the outline and holes away afterwards.
        Ring points = BridgeHoles(outer, holes);
        if (a.style == ClassifiedArea::kBuilding) {
            // The outline goes in front of its holes; the label placement reads the first ring as
            // the outline.
            std::vector<Ring> rings{std::move(outer)};
            rings.insert(rings.end(), std::make_move_iterator(holes.begin()),
                         std::make_move_iterator(holes.end()));
            map.buildings.push_back({a.street, a.number, std::move(points), std::move(rings)});
        } else {
            // The area is taken from the outline before bridging, so holes do not reduce it.
            map.pieces.push_back({a.style, RingArea(outer), std::move(points)});
        }
    };

    for (ClassifiedRoad& road : features.roads) {
        auto parts = ClipPolyline(toXY(road.points), w, h);
        if (parts.empty()) ++skipped["roads outside the extent"];
        // A road that leaves the extent and returns yields two entries with the same style and
        // name, which is why the name is copied.
        for (auto& part : parts) map.roads.push_back({road.style, road.name, std::move(part)});
    }
    for (ClassifiedLine& line : features.lines)
        for (auto& part : ClipPolyline(toXY(line.points), w, h))
            map.lines.push_back({line.style, std::move(part)});
    for (ClassifiedArea& a : features.areas) {
        const char* outside = a.style == ClassifiedArea::kBuilding ? "buildings outside the extent"
                                                                   : "areas outside the extent";
        if (a.cut) {
            // The rings that close, and the chains closed along the map's edge.
            std::vector<Ring> outers = clipped(a.outers);
            // In a cut area the holes are not tied to an outline, so they are pooled here and
            // matched by position once all the outlines are known.
            const std::vector<Ring> holes = clipped(a.holes);
            std::vector<Ring> pieces;
            // Chains are open, so they are clipped as lines and not as polygons.
            for (const LonLatRing& chain : a.chains)
                for (Ring& part : ClipPolyline(toXY(chain), w, h))
                    pieces.push_back(std::move(part));
            EdgeClosing closing = CloseAlongEdge(pieces, outers, holes, w, h);
            // Indexing the map would create an entry even for a count of zero.
            if (closing.unclosed)
                skipped["pieces of cut areas that cannot be closed along the map's edge"] +=
                    closing.unclosed;
            // Counts the area once, however many rings its chains closed into.
            if (!closing.rings.empty()) ++map.closedAlongEdge;
            outers.insert(outers.end(), std::make_move_iterator(closing.rings.begin()),
                          std::make_move_iterator(closing.rings.end()));
            if (outers.empty()) ++skipped[outside];
            for (Ring& outer : outers) {
                // The holes are picked before the outline is moved into the call below.
                std::vector<Ring> in = HolesIn(outer, holes);
                place(a, std::move(outer), std::move(in));
            }
            continue;
        }
        // In an uncut area inners[k] holds the holes of outers[k], so both lists must run in step.
        // Each outline is placed and counted separately: three outlines with two outside add 2 to
        // the skipped count.
        for (size_t k = 0; k < a.outers.size(); ++k) {
            Ring outer = ClipPolygon(toXY(a.outers[k]), w, h);
            if (outer.empty()) {
                ++skipped[outside];
                continue;
            }
            place(a, std::move(outer), clipped(a.inners[k]));
        }
    }
    // Address points are projected but not cut to the extent here.
    for (OsmAddressPoint& p : features.addresses)
        map.addresses.push_back(
            {project(p.at.lon, p.at.lat), std::move(p.street), std::move(p.number)});
    return map;
}

}  // namespace osmimport
