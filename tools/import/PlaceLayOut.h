#pragma once

// The import's places: the named objects of the kinds of place read from the
// extract, on the map, in the places layer.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/PlaceLayer.h"
#include "tools/import/MapPlacement.h"
#include "tools/import/Naming.h"
#include "tools/import/OsmRead.h"

namespace osmimport {

// The places on the map of that extent, shown from a street-level scale on:
// a node at its point, an area at the pole of inaccessibility of its largest
// piece inside the map (InscribedCircle.h). What lies outside the map is
// left out, and so is a place of the kind and name of one kept less than
// 100 m from it (a station's node and its area, a stop's platform and its
// position), each counted in `skipped`. Names are cleaned as every name of
// the input is (CleanName), in UTF-8, and encoded with the map's (EncodeNames).
std::unique_ptr<PlaceLayer> LayOutPlaces(const std::vector<OsmPointOfInterest>& points,
                                         const Box& extent, NameChanges& changes,
                                         std::map<std::string, size_t>& skipped);

}  // namespace osmimport
