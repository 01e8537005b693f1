#include "search/MapLists.h"

MapLists BuildMapLists(const TownMap& map) {
    MapLists lists;
    lists.directories = BuildDirectories(map);
    lists.matcher = std::make_unique<search::AddressMatcher>(StreetsWithHouses(lists.directories));
    return lists;
}
