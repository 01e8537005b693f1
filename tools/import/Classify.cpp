#include "tools/import/Classify.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace osmimport {

namespace {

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

// Drawn large to small.
enum BasisStyle {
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
const AreaClass kAreaClasses[kBasisClasses] = {
    {232, 228, 220, -1}, {240, 222, 222, -1}, {226, 218, 228, -1}, {205, 235, 176, -1},
    {173, 209, 158, -1}, {170, 211, 223, -1}, {60, 110, 60, 0},    {236, 233, 228, -1},
    {190, 228, 190, -1}, {235, 235, 235, -1}, {245, 238, 200, -1}, {224, 214, 190, -1},
};

int RoadStyle(const char* highway) {
    std::string h = highway;
    if (h.ends_with("_link")) h.resize(h.size() - 5);
    for (size_t i = 0; i < std::size(kRoadClasses); ++i)
        if (h == kRoadClasses[i].highway) return static_cast<int>(i);
    return -1;
}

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
    if (is("place", {"square"}) || is("highway", {"pedestrian"}) ||
        is("area:highway", {"pedestrian"}))
        return kPaving;
    if (is("landuse", {"residential"})) return kResidential;
    if (is("landuse", {"commercial", "retail"})) return kCommercial;
    if (is("landuse", {"industrial", "railway", "garages"})) return kIndustrial;
    if (is("landuse", {"construction", "brownfield"})) return kConstruction;
    return -1;
}

bool IsBuilding(const Tags& t) {
    const char* b = t["building"];
    return b && std::strcmp(b, "no") != 0;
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
        if (!(minLon_ < maxLon_ && minLat_ < maxLat_)) return std::nullopt;
        return std::array<double, 4>{minLon_, minLat_, maxLon_, maxLat_};
    }

  private:
    double minLon_ = 180, minLat_ = 90, maxLon_ = -180, maxLat_ = -90;
};

}  // namespace

std::span<const RoadClass> RoadClasses() { return kRoadClasses; }
std::span<const AreaClass> AreaClasses() { return kAreaClasses; }

ClassifiedFeatures Classify(OsmExtract&& extract, std::map<std::string, size_t>& skipped) {
    ClassifiedFeatures out;
    Extent extent;
    for (OsmWay& way : extract.ways) {
        const char* area = way.tags["area"];
        if (area && std::strcmp(area, "yes") == 0) continue;
        const int style = RoadStyle(way.tags["highway"]);
        if (style < 0) continue;
        extent.Widen(way.points);
        if (way.missingNodes) {
            ++skipped["ways with nodes missing from the file"];
            continue;
        }
        if (way.points.size() < 2) continue;
        const char* name = way.tags["name"];
        out.roads.push_back({style, name ? name : "", std::move(way.points)});
    }
    for (OsmArea& a : extract.areas) {
        const bool building = IsBuilding(a.tags);
        ClassifiedArea area{building ? ClassifiedArea::kBuilding : BasisStyleOf(a.tags),
                            {},
                            {},
                            std::move(a.outers),
                            std::move(a.inners)};
        if (!building && area.style < 0) continue;
        if (building) {
            const char* number = a.tags["addr:housenumber"];
            const char* street =
                a.tags["addr:street"] ? a.tags["addr:street"] : a.tags["addr:place"];
            if (number && street) {
                area.number = number;
                area.street = street;
            }
        }
        for (size_t k = 0; k < area.outers.size(); ++k) {
            extent.Widen(area.outers[k]);
            for (const LonLatRing& inner : area.inners[k]) extent.Widen(inner);
        }
        if (!area.outers.empty()) out.areas.push_back(std::move(area));
    }
    if (extract.incompleteMultipolygons)
        skipped["multipolygons with members missing from the file"] +=
            extract.incompleteMultipolygons;
    out.addresses = std::move(extract.addresses);
    out.extent = extent.Box();
    return out;
}

}  // namespace osmimport
