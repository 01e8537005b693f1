#pragma once

// What the window's two lists and its address field work from, made once
// per map: the directories in one pass and the address matcher over them.
// Made from the map alone, so it may be made on a thread of its own while
// the window draws the map.

#include <memory>

#include "model/TownMap.h"
#include "search/AddressMatcher.h"
#include "search/Directories.h"
#include "search/PlaceMatcher.h"

namespace tarvelin {

struct MapLists {
    Directories directories;
    std::unique_ptr<search::AddressMatcher> matcher;
    std::unique_ptr<search::PlaceMatcher> places;  // of the map's places layer
};

MapLists BuildMapLists(const TownMap& map);

}  // namespace tarvelin
