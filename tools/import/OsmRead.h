#pragma once

// The import's first stage: reading an OpenStreetMap extract into plain
// records of what the map may use, in degrees, with the few tags the later
// stages look at. Ways are kept when they carry a highway tag, areas (closed
// ways and multipolygons) when they carry any of the tags that make land use,
// water or a building, and nodes when they carry an address.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/import/BoundedXml.h"

namespace osmimport {

struct LonLat {
    double lon = 0, lat = 0;
};
using LonLatRing = std::vector<LonLat>;

// The tags an object was read with, limited to the keys the import uses.
class Tags {
  public:
    void Add(std::string key, std::string value);
    // The value of the first tag with that key, or null.
    const char* operator[](std::string_view key) const;

  private:
    std::vector<std::pair<std::string, std::string>> tags_;
};

struct OsmWay {
    Tags tags;
    LonLatRing points;  // up to the first node missing from the file
    bool missingNodes = false;
};

struct OsmArea {
    Tags tags;
    std::vector<LonLatRing> outers;               // each without the point that closes it
    std::vector<std::vector<LonLatRing>> inners;  // per outer
};

struct OsmAddressPoint {
    LonLat at;
    std::string street, number;  // addr:street (else addr:place), addr:housenumber; UTF-8
};

struct OsmExtract {
    std::vector<OsmWay> ways;    // in file order
    std::vector<OsmArea> areas;  // in the order the area assembler gives them
    std::vector<OsmAddressPoint> addresses;
    // The file's own bounding box, as written (not checked against the poles):
    // min lon, min lat, max lon, max lat.
    std::optional<std::array<double, 4>> box;
    // When the extract's data was taken, as its header states it (ISO 8601,
    // "2020-07-14T21:21:02Z"); empty when it states none, as OSM XML never does.
    std::string timestamp;
    size_t incompleteMultipolygons = 0;  // relations with members missing from the file
};

// Throws ImportError naming the file when it cannot be read or parsed, or
// an XML extract goes beyond the bounds (BoundedXml.h). `progress` receives
// the fraction of the input read, 0..1.
OsmExtract ReadOsm(const std::string& input, const std::function<void(double)>& progress,
                   const InputBounds& bounds = {});

}  // namespace osmimport
