/*
 * Builds the directories before the address matcher, which is made from them; the place matcher
 * needs only the places layer.
 */
#include "search/MapLists.h"

namespace tarvelin {

MapLists BuildMapLists(const TownMap& map) {
    MapLists lists;
    lists.directories = BuildDirectories(map);
    lists.matcher = MakeAddressMatcher(lists.directories);
    lists.places = std::make_unique<search::PlaceMatcher>(map.Places());
    return lists;
}

}  // namespace tarvelin
