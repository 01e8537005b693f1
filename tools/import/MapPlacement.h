#pragma once

// The import's third stage: the map's extent, and every classified feature
// projected into metres from the extent's north-west corner and cut to it.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/import/Classify.h"
#include "tools/import/Geometry.h"

namespace osmimport {

using Box = std::array<double, 4>;  // min lon, min lat, max lon, max lat

// --bbox, else the file's own box, else what the data covers. Throws
// ImportError, naming `input` or --bbox, when that box cannot be mapped.
Box ChooseExtent(const std::optional<Box>& bbox, const std::optional<Box>& fileBox,
                 const std::optional<Box>& dataExtent, const std::string& input);

struct PlacedRoad {  // one part of a road inside the extent
    int style;
    std::string osmName;  // UTF-8; empty when unnamed
    std::vector<MapXY> points;
};

struct PlacedArea {  // a piece of land use or water
    int style;
    double area;  // of the cut outline without its holes, square metres
    std::vector<MapXY> points;
};

struct PlacedBuilding {
    std::string street, number;  // its own address, UTF-8; empty when it has none
    std::vector<MapXY> points;
    // The outline cut to the extent, then its holes, before they are bridged.
    std::vector<std::vector<MapXY>> rings;
};

struct PlacedLine {  // one part of a waterway or rail line inside the extent
    int style;       // index into LineClasses()
    std::vector<MapXY> points;
};

struct PlacedAddressPoint {
    MapXY at;
    std::string street, number;
};

// Polygons hold their holes joined to the outline by short bridges: with the
// alternate fill rule the two passes along a bridge cancel out.
struct PlacedMap {
    double width = 0, height = 0;    // metres
    std::vector<PlacedRoad> roads;   // in file order, the parts of one road together
    std::vector<PlacedArea> pieces;  // in the order read
    std::vector<PlacedBuilding> buildings;
    std::vector<PlacedAddressPoint> addresses;
    std::vector<PlacedLine> lines;  // in file order
    size_t closedAlongEdge = 0;     // areas cut by the extract, closed along the map's edge
};

// `skipped` counts the features that lie wholly outside the extent, and the
// parts of cut areas that cannot be closed along its edge.
PlacedMap PlaceOnMap(ClassifiedFeatures&& features, const Box& extent,
                     std::map<std::string, size_t>& skipped);

}  // namespace osmimport
