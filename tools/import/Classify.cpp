/*
 * Sorts the ways and areas of an OpenStreetMap extract into the roads, lines, areas and addresses
 * that the map draws. Tags are looked up in fixed tables and tests, and the position of the
 * matching class becomes the feature's style number. Classify drives it all: it goes through the
 * ways, then the areas, then the cut areas, moving geometry out of the extract, which is used up
 * by this. Along the way it widens the map's extent and counts some of what it leaves out in the
 * caller's `skipped`.
 */
#include "tools/import/Classify.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace osmimport {

namespace {

// A row's position is the style number that RoadStyle returns, so a row put in the middle
// renumbers those after it.
const RoadClass kRoadClasses[] = {
    {"motorway", 22, 233, 144, 160, 9},    {"trunk", 20, 249, 178, 156, 8},
    {"primary", 17, 252, 214, 164, 7},     {"secondary", 15, 247, 240, 170, 6},
    {"tertiary", 13, 255, 255, 250, 5},    {"residential", 10, 255, 255, 255, 4},
    {"unclassified", 9, 254, 254, 254, 4}, {"living_street", 8, 240, 240, 240, 3},
    {"service", 5, 252, 252, 252, 2},      {"pedestrian", 6, 225, 222, 235, 2},
    {"track", 3, 196, 160, 110, 1},        {"footway", 2, 242, 140, 120, 0},
    {"path", 2, 230, 150, 130, 0},         {"cycleway", 2, 120, 140, 250, 0},
    {"steps", 2, 235, 110, 100, 0},        {"bridleway", 2, 110, 170, 110, 0},
    {"road", 9, 250, 250, 250, 4},
};

// Water in the land use's water colour; rails dark, trams thinner.
const LineClass kLineClasses[] = {
    {"waterway", "river", 12, 170, 211, 223, false},
    {"waterway", "canal", 8, 170, 211, 223, false},
    {"waterway", "stream", 3, 170, 211, 223, false},
    {"waterway", "drain", 2, 170, 211, 223, false},
    {"railway", "rail", 3, 90, 90, 96, true},
    {"railway", "light_rail", 2.5, 90, 90, 96, true},
    {"railway", "narrow_gauge", 2.5, 90, 90, 96, true},
    {"railway", "subway", 2.5, 90, 90, 96, true},
    {"railway", "tram", 1.5, 70, 70, 78, true},
};

// Drawn large to small.
enum BasisStyle {
    // These number the rows of kAreaClasses. A new class needs its row at the same position there,
    // and kBasisClasses has to stay last, as it is the count.
    kResidential,
    kCommercial,
    kIndustrial,
    kGreen,
    kWood,
    kWater,
    kCemetery,
    kPaving,
    kSport,
    kParking,
    kInstitution,
    kConstruction,
    kBasisClasses
};
// In the order of BasisStyle: the sixth row is kWater, with the same 170, 211, 223 as the
// waterways above.
const AreaClass kAreaClasses[kBasisClasses] = {
    {232, 228, 220, -1}, {240, 222, 222, -1}, {226, 218, 228, -1}, {205, 235, 176, -1},
    {173, 209, 158, -1}, {170, 211, 223, -1}, {60, 110, 60, 0},    {236, 233, 228, -1},
    {190, 228, 190, -1}, {235, 235, 235, -1}, {245, 238, 200, -1}, {224, 214, 190, -1},
};

// The position of the road's class, or -1 when the table has none. Slip roads share the class of
// their main road: "primary_link" loses its last five characters and gives 2, as "primary" does.
int RoadStyle(const char* highway) {
    std::string h = highway;
    if (h.ends_with("_link")) h.resize(h.size() - 5);
    for (size_t i = 0; i < std::size(kRoadClasses); ++i)
        if (h == kRoadClasses[i].highway) return static_cast<int>(i);
    return -1;
}

// An absent tag gives a null pointer, which strcmp must not get.
bool Says(const Tags& t, const char* key, const char* value) {
    const char* v = t[key];
    return v && std::strcmp(v, value) == 0;
}

// A station's ground or a platform, mapped as an area.
bool IsRailwayArea(const Tags& t) {
    return Says(t, "railway", "station") || Says(t, "railway", "platform") ||
           Says(t, "public_transport", "platform");
}

// The first test that matches wins, so the order decides for areas with several tags: a park that
// is also landuse=forest becomes kWood, and a school tagged landuse=residential becomes
// kInstitution. -1 means that no class fits.
int BasisStyleOf(const Tags& t) {
    auto is = [&](const char* key, std::initializer_list<const char*> values) {
        const char* v = t[key];
        if (!v) return false;
        for (const char* want : values)
            if (std::strcmp(v, want) == 0) return true;
        return false;
    };
    if (is("natural", {"water"}) || is("waterway", {"riverbank", "dock"}) ||
        is("landuse", {"reservoir", "basin"}))
        return kWater;
    if (is("landuse", {"cemetery"}) || is("amenity", {"grave_yard"})) return kCemetery;
    if (is("landuse", {"forest"}) || is("natural", {"wood"})) return kWood;
    if (is("leisure", {"park", "garden", "dog_park"}) ||
        is("landuse",
           {"grass", "meadow", "village_green", "recreation_ground", "flowerbed", "allotments"}) ||
        is("natural", {"grassland", "scrub", "heath"}))
        return kGreen;
    if (is("leisure", {"pitch", "playground", "sports_centre", "stadium", "track"})) return kSport;
    if (is("amenity", {"parking"})) return kParking;
    if (is("amenity", {"school", "university", "college", "kindergarten", "hospital", "clinic"}))
        return kInstitution;
    // Comes before the land use tests, so that a platform with landuse=railway is paved rather
    // than industrial.
    if (IsRailwayArea(t)) return is("railway", {"station"}) ? kIndustrial : kPaving;
    if (is("place", {"square"}) || is("highway", {"pedestrian"}) ||
        is("area:highway", {"pedestrian"}))
        return kPaving;
    if (is("landuse", {"residential"})) return kResidential;
    if (is("landuse", {"commercial", "retail"})) return kCommercial;
    if (is("landuse", {"industrial", "railway", "garages"})) return kIndustrial;
    if (is("landuse", {"construction", "brownfield"})) return kConstruction;
    return -1;
}

// Any value but "no" makes a building, "yes" and "garage" alike.
bool IsBuilding(const Tags& t) {
    const char* b = t["building"];
    return b && std::strcmp(b, "no") != 0;
}

// The line class of a way, or -1; what is under ground is counted in `skipped`.
int LineStyleOf(const Tags& t, std::map<std::string, size_t>& skipped) {
    // The first row that matches settles it: a way tagged both as a river and as a rail is a
    // river, and if that is in a tunnel, the rail is not tried.
    for (size_t i = 0; i < std::size(kLineClasses); ++i) {
        const LineClass& c = kLineClasses[i];
        if (!Says(t, c.key, c.value)) continue;
        const char* tunnel = t["tunnel"];
        // Any tunnel value but "no" counts as underground. A negative layer does so for rails
        // only, so a stream with layer=-1 is still drawn; a layer that is no number reads as 0.
        const bool underground = (tunnel && std::strcmp(tunnel, "no") != 0) ||
                                 (c.rail && t["layer"] && std::atoi(t["layer"]) < 0);
        if (!underground) return static_cast<int>(i);
        ++skipped[c.rail ? "rails in tunnels or below ground" : "waterways in tunnels"];
        return -1;
    }
    return -1;
}

// What an area is on the map, its outline not yet given; nothing when it is
// nothing the map shows.
std::optional<ClassifiedArea> ClassOf(const Tags& tags) {
    // Buildings are settled first: building=yes with amenity=school gives a building, not an
    // institution's ground.
    ClassifiedArea area;
    if (!IsBuilding(tags)) {
        area.style = BasisStyleOf(tags);
        if (area.style < 0) return std::nullopt;
        return area;
    }
    area.style = ClassifiedArea::kBuilding;
    const char* number = tags["addr:housenumber"];
    const char* street = tags["addr:street"] ? tags["addr:street"] : tags["addr:place"];
    // An address needs both parts; with only one of them neither is stored. addr:place stands in
    // where there is no addr:street.
    if (number && street) {
        area.number = number;
        area.street = street;
    }
    return area;
}

class Extent {
  public:
    void Widen(const LonLatRing& ring) {
        for (const LonLat& p : ring) {
            minLon_ = std::min(minLon_, p.lon);
            maxLon_ = std::max(maxLon_, p.lon);
            minLat_ = std::min(minLat_, p.lat);
            maxLat_ = std::max(maxLat_, p.lat);
        }
    }
    std::optional<std::array<double, 4>> Box() const {
        // Nothing when no point was seen, as the box then still has its inverted starting values,
        // and nothing when all points share a longitude or a latitude, as the box would have no
        // area.
        if (!(minLon_ < maxLon_ && minLat_ < maxLat_)) return std::nullopt;
        return std::array<double, 4>{minLon_, minLat_, maxLon_, maxLat_};
    }

  private:
    double minLon_ = 180, minLat_ = 90, maxLon_ = -180, maxLat_ = -90;
};

}  // namespace

std::span<const RoadClass> RoadClasses() { return kRoadClasses; }
std::span<const AreaClass> AreaClasses() { return kAreaClasses; }
std::span<const LineClass> LineClasses() { return kLineClasses; }

ClassifiedFeatures Classify(OsmExtract&& extract, std::map<std::string, size_t>& skipped) {
    ClassifiedFeatures out;
    Extent extent;
    for (OsmWay& way : extract.ways) {
        const int line = LineStyleOf(way.tags, skipped);
        // Copied rather than moved, because the same way may also be a road below, such as a
        // street with tram tracks mapped on it.
        if (line >= 0 && way.points.size() >= 2) out.lines.push_back({line, way.points});
        const char* highway = way.tags["highway"];
        if (!highway || Says(way.tags, "area", "yes")) continue;
        const int style = RoadStyle(highway);
        if (style < 0) continue;
        // Done before the checks that follow, so a road dropped for missing nodes still widens the
        // extent with the points it has.
        extent.Widen(way.points);
        if (way.missingNodes) {
            ++skipped["ways with nodes missing from the file"];
            continue;
        }
        if (way.points.size() < 2) continue;
        const char* name = way.tags["name"];
        // The points are moved out here, so nothing after this may use the way's geometry.
        out.roads.push_back({style, name ? name : "", std::move(way.points)});
    }
    for (OsmArea& a : extract.areas) {
        std::optional<ClassifiedArea> classified = ClassOf(a.tags);
        if (!classified) continue;
        ClassifiedArea& area = *classified;
        area.outers = std::move(a.outers);
        area.inners = std::move(a.inners);
        // Platforms came to the map after its extent was settled, and keep out of it.
        const bool widens = area.style == ClassifiedArea::kBuilding || !IsRailwayArea(a.tags);
        for (size_t k = 0; widens && k < area.outers.size(); ++k) {
            extent.Widen(area.outers[k]);
            // The holes at position k belong to the outer ring at position k, so `inners` must be
            // at least as long as `outers`.
            for (const LonLatRing& inner : area.inners[k]) extent.Widen(inner);
        }
        if (!area.outers.empty()) out.areas.push_back(std::move(area));
    }
    // Cut areas are classified like the others but leave the extent alone, and they are kept even
    // without a closed outer ring.
    for (OsmCutArea& a : extract.cutAreas) {
        std::optional<ClassifiedArea> classified = ClassOf(a.tags);
        if (!classified) continue;
        ClassifiedArea& area = *classified;
        area.cut = true;
        area.outers = std::move(a.outers);
        // Gives each outer ring an empty list of holes, which keeps the two vectors paired; the
        // inner rings go to `holes` instead, not tied to any one outer ring.
        area.inners.resize(area.outers.size());
        area.holes = std::move(a.inners);
        area.chains = std::move(a.chains);
        out.areas.push_back(std::move(area));
    }
    out.addresses = std::move(extract.addresses);
    // Read only after the loops over ways and areas, which are what widen it.
    out.extent = extent.Box();
    return out;
}

}  // namespace osmimport
