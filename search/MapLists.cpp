#include "search/MapLists.h"

MapLists BuildMapLists(const TownMap& map) {
    MapLists lists;
    lists.directories = BuildDirectories(map);
    lists.matcher = MakeAddressMatcher(lists.directories);
    return lists;
}
