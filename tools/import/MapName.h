#pragma once

// The name an imported map goes by, written to its map.ini: the place the
// extract is of, as OpenStreetMap names it.

#include <string>
#include <vector>

#include "tools/import/MapPlacement.h"
#include "tools/import/OsmRead.h"

namespace osmimport {

// Of the named place=city|town|village|suburb nodes inside `extent`, the
// highest rank (in that order), then the largest population, then the
// nearest to the extent's middle; without one, the name of the file
// `input` without its extensions ("munich.osm.pbf": "munich").
std::string MapName(const std::vector<OsmPlace>& places, const Box& extent,
                    const std::string& input);

// A population tag as a number: "12345", "12 345", "1,234,567"; 0 for none.
unsigned long long PopulationOf(const std::string& tag);

}  // namespace osmimport
