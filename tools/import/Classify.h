#pragma once

// The import's second stage: what each object read is on the map. A way
// becomes a road of one of the road classes, an area land use or water of one
// of the Basis classes, or a building; the rest is dropped. Still in degrees.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/import/OsmRead.h"

namespace osmimport {

// A road class: its style number is its place in RoadClasses().
struct RoadClass {
    const char* highway;
    float width;  // metres
    int r, g, b;
    int rank;  // drawing rank, low first; 0: paths, which get no street label
};
std::span<const RoadClass> RoadClasses();

// A land-use class: its style number in the Basis layer is its place in AreaClasses().
struct AreaClass {
    int r, g, b;
    int pattern;  // fill pattern number, -1 for none
};
std::span<const AreaClass> AreaClasses();

// A line drawn in Basis beneath the roads' names, never listed nor found:
// a waterway or a rail line. Its style number follows the road copies'.
struct LineClass {
    const char* key;
    const char* value;
    float width;  // metres
    int r, g, b;
    bool rail;  // drawn over the roads; waterways beneath them
};
std::span<const LineClass> LineClasses();

struct ClassifiedLine {
    int style;  // index into LineClasses()
    LonLatRing points;
};

struct ClassifiedRoad {
    int style;         // index into RoadClasses()
    std::string name;  // OSM name, UTF-8; empty when unnamed
    LonLatRing points;
};

struct ClassifiedArea {
    static constexpr int kBuilding = -1;
    int style;                   // index into AreaClasses(), or kBuilding
    std::string street, number;  // a building's own address, UTF-8; empty when it has none
    std::vector<LonLatRing> outers;
    std::vector<std::vector<LonLatRing>> inners;  // per outer
    // Of an area the file holds in part: the open chains of its outline, and
    // its holes, not yet given to an outer ring (`inners` stays empty).
    bool cut = false;
    std::vector<LonLatRing> chains, holes;
};

struct ClassifiedFeatures {
    std::vector<ClassifiedRoad> roads;  // in file order
    std::vector<ClassifiedArea> areas;  // in the order read, the cut ones last
    std::vector<ClassifiedLine> lines;  // in file order
    std::vector<OsmAddressPoint> addresses;
    // Min lon, min lat, max lon, max lat over the points of every road and
    // whole area kept, and those a road read before a node missing from the
    // file; nothing when they span no area. Lines and cut areas leave it as
    // the roads and areas make it.
    std::optional<std::array<double, 4>> extent;
};

// `skipped` counts what is dropped and why.
ClassifiedFeatures Classify(OsmExtract&& extract, std::map<std::string, size_t>& skipped);

}  // namespace osmimport
