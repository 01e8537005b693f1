#pragma once

// What the window's two lists and its address field work from, made once
// per map: the directories in one pass and the address matcher over them.
// Made from the map alone, so it may be made on a thread of its own while
// the window draws the map.

#include <memory>

#include "model/TownMap.h"
#include "search/AddressMatcher.h"
#include "search/Directories.h"

struct MapLists {
    Directories directories;
    std::unique_ptr<search::AddressMatcher> matcher;
};

MapLists BuildMapLists(const TownMap& map);
