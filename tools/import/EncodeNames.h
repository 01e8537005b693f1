#pragma once

// The import's last naming step, once the map is laid out: its names, made
// in UTF-8, are written in Windows-1251 when every one of them fits it, as
// the format's own maps are, else kept in UTF-8 and so declared; and a map
// whose named roads mostly carry no Russian kind word of their own shows
// its streets without the kinds the naming rules add (model/MapNaming.h).

#include <cstddef>

#include "model/TownMap.h"
#include "tools/import/MapPlacement.h"

namespace osmimport {

struct NamesChoice {
    size_t unfitting = 0;  // names with characters Windows-1251 lacks
    size_t namedRoads = 0, roadsWithKind = 0;
};

// Re-encodes the map's names and sets its naming; `placed` gives the roads'
// names as the input spelt them.
NamesChoice EncodeNames(tarvelin::TownMap& map, const PlacedMap& placed);

}  // namespace osmimport
