#pragma once

// Both directions through the street and house lists of the loaded map:
// every entry they offer is found by its find, and every building whose
// name is an address is listed, with its number, under some street entry.

#include <set>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tests/support/StreetByStreet.h"

namespace fixture {

struct DirectoryRoundTrip {
    int streets = 0, streetsFound = 0;
    int pairs = 0, pairsFound = 0;
    int addresses = 0, addressesListed = 0;
    std::vector<std::string> misses;  // UTF-8, for the failure message

    bool AllFound() const {
        return streetsFound == streets && pairsFound == pairs && addressesListed == addresses;
    }
};

inline DirectoryRoundTrip RunDirectoryRoundTrip(const TownMap& map) {
    DirectoryRoundTrip r;
    const QSize image(1000, 700);
    FigureRefs selection;
    std::set<std::string> listed;
    for (const std::string& street : StreetEntries(map)) {
        ++r.streets;
        if (ShowStreetEntryView(map, street, image, selection))
            ++r.streetsFound;
        else
            r.misses.push_back("street " + cp1251::ToUtf8(street));
        for (const std::string& house : HouseEntries(map, street)) {
            ++r.pairs;
            const std::string name = BuildingName(street, house);
            if (ShowBuildingView(map, name, image, selection))
                ++r.pairsFound;
            else
                r.misses.push_back("house " + cp1251::ToUtf8(street) + " / " +
                                   cp1251::ToUtf8(house));
            listed.insert(name);
        }
    }
    for (const std::string_view n : map.Layer(LayerRole::Homes).Names) {
        if (StreetEntryOf(n).empty() || n.find(' ') == std::string::npos) continue;
        ++r.addresses;
        if (listed.count(std::string(n)))
            ++r.addressesListed;
        else
            r.misses.push_back("address " + cp1251::ToUtf8(n));
    }
    return r;
}

}  // namespace fixture
