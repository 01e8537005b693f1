#pragma once

// The import's first stage: reading an OpenStreetMap extract into plain
// records of what the map may use, in degrees, with the few tags the later
// stages look at. Ways are kept when they carry a highway, waterway or
// railway tag, areas (closed ways and multipolygons) when they carry any of
// the tags that make land use, water, a platform or a building, and nodes
// when they carry an address or name a place.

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

// An area the file holds only in part: a multipolygon with members missing
// from it, or a closed way with nodes missing.
struct OsmCutArea {
    Tags tags;
    std::vector<LonLatRing> outers, inners;  // the rings that close, without their closing point
    std::vector<LonLatRing> chains;          // the rest, joined where the pieces meet
};

struct OsmAddressPoint {
    LonLat at;
    std::string street, number;  // addr:street (else addr:place), addr:housenumber; UTF-8
};

struct OsmPlace {
    LonLat at;
    std::string name, place;  // name and place (city, town, suburb, ...); UTF-8
    std::string population;   // as tagged, often empty
};

// A named object of one of the kinds of place (tools/import/PlaceTags.h):
// a node, with its one point as its only ring, or an area.
struct OsmPointOfInterest {
    int kind;                                     // in PlaceKinds()
    std::string name;                             // UTF-8
    std::vector<LonLatRing> outers;               // without the point that closes each
    std::vector<std::vector<LonLatRing>> inners;  // per outer
};

struct OsmExtract {
    std::vector<OsmWay> ways;    // in file order
    std::vector<OsmArea> areas;  // in the order the area assembler gives them
    std::vector<OsmCutArea> cutAreas;
    std::vector<OsmAddressPoint> addresses;
    std::vector<OsmPlace> places;                      // nodes with a place and a name
    std::vector<OsmPointOfInterest> pointsOfInterest;  // nodes first, in file order
    // The file's own bounding box, as written (not checked against the poles):
    // min lon, min lat, max lon, max lat.
    std::optional<std::array<double, 4>> box;
    // When the extract's data was taken, as its header states it (ISO 8601,
    // "2020-07-14T21:21:02Z"); empty when it states none, as OSM XML never does.
    std::string timestamp;
};

// Throws ImportError naming the file when it cannot be read or parsed, or
// an XML extract goes beyond the bounds (BoundedXml.h). `progress` receives
// the fraction of the input read, 0..1.
OsmExtract ReadOsm(const std::string& input, const std::function<void(double)>& progress,
                   const InputBounds& bounds = {});

}  // namespace osmimport
