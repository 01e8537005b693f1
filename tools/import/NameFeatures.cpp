/*
 * Cleans the names on the placed map, then builds a name for each road and a name and house number
 * for each building. A building without a number of its own can take the address of a point inside
 * it. The name lists run parallel to the placed roads and buildings, with a single space marking
 * the unnamed.
 */
#include "tools/import/NameFeatures.h"

#include <span>

#include "tools/import/AddressMatch.h"

namespace osmimport {

NamedMap NameFeatures(PlacedMap&& placed, NameChanges& changes) {
    NamedMap named{std::move(placed), {}, {}, {}, 0};
    PlacedMap& map = named.placed;
    // The input's names cleaned once, so that the labels laid out from them are too.
    for (PlacedRoad& road : map.roads) road.osmName = CleanName(road.osmName, changes);
    for (PlacedBuilding& b : map.buildings) {
        b.street = CleanName(b.street, changes);
        b.number = CleanName(b.number, changes);
    }
    for (PlacedAddressPoint& p : map.addresses) {
        p.street = CleanName(p.street, changes);
        p.number = CleanName(p.number, changes);
    }
    for (const PlacedRoad& road : map.roads)
        named.roadNames.push_back(road.osmName.empty() ? " " : RoadName(road.osmName));

    std::vector<std::span<const MapXY>> unaddressed;
    // A building with its own number gets an empty outline, which keeps its slot so that found[k]
    // still belongs to buildings[k].
    for (const PlacedBuilding& b : map.buildings)
        unaddressed.push_back(b.number.empty() ? std::span<const MapXY>(b.points)
                                               : std::span<const MapXY>());
    std::vector<MapXY> points;
    points.reserve(map.addresses.size());
    // Same order as the addresses, so an index found here also picks the address.
    for (const PlacedAddressPoint& p : map.addresses) points.push_back(p.at);
    const std::vector<ptrdiff_t> found = FirstPointInside(unaddressed, points);

    for (size_t k = 0; k < map.buildings.size(); ++k) {
        const PlacedBuilding& b = map.buildings[k];
        const std::string* street = &b.street;
        const std::string* number = &b.number;
        // Street and number are replaced together, so the two always come from one source.
        if (found[k] >= 0) {
            street = &map.addresses[found[k]].street;
            number = &map.addresses[found[k]].number;
            ++named.addressesFromPoints;
        }
        const std::string name = number->empty() ? " " : BuildingName(*street, *number);
        named.buildingNames.push_back(name);
        // An unnamed building still gets an empty entry, keeping the lists equally long.
        named.houseNumbers.push_back(name == " " ? std::string() : HouseNumber(*number));
    }
    return named;
}

}  // namespace osmimport
