#pragma once

// The import's fourth stage: the names the map gives its figures, in
// UTF-8. Roads read "Kind Street"; buildings "Street Number", from their own
// address or else from the first address point inside them.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/import/MapPlacement.h"
#include "tools/import/Naming.h"

namespace osmimport {

struct NamedMap {
    PlacedMap placed;
    std::vector<std::string> roadNames;      // per placed road; " " when unnamed
    std::vector<std::string> buildingNames;  // per building; " " without an address
    // Per building: the house number as its label shows it, UTF-8; empty
    // without an address.
    std::vector<std::string> houseNumbers;
    size_t addressesFromPoints = 0;  // buildings that took an address point's address
};

// The input's names are cleaned first (CleanName), in `placed` too;
// `changes` adds up what that changed.
NamedMap NameFeatures(PlacedMap&& placed, NameChanges& changes);

}  // namespace osmimport
