#pragma once

// Both directions through the street and house lists of the loaded map:
// every entry they offer is found by its find, and every building whose
// name is an address is listed, with its number, under some street entry.

#include <set>
#include <string>
#include <vector>

#include "platform/NameText.h"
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

inline DirectoryRoundTrip RunDirectoryRoundTrip(const tarvelin::TownMap& map) {
    DirectoryRoundTrip r;
    const tarvelin::NameEncoding encoding = map.Encoding();
    const auto utf8 = [&](std::string_view bytes) { return tarvelin::NameToUtf8(bytes, encoding); };
    const QSize image(1000, 700);
    tarvelin::FigureRefs selection;
    std::set<std::string> listed;
    for (const std::string& street : StreetEntries(map)) {
        ++r.streets;
        if (tarvelin::ShowStreetEntryView(map, street, image, selection))
            ++r.streetsFound;
        else
            r.misses.push_back("street " + utf8(street));
        for (const std::string& house : HouseEntries(map, street)) {
            ++r.pairs;
            const std::string name = tarvelin::BuildingName(street, house, encoding);
            if (tarvelin::ShowBuildingView(map, name, image, selection))
                ++r.pairsFound;
            else
                r.misses.push_back("house " + utf8(street) + " / " + utf8(house));
            listed.insert(name);
        }
    }
    for (const std::string_view n : map.Layer(tarvelin::LayerRole::Homes).Names) {
        if (tarvelin::StreetEntryOf(n, encoding).empty() || n.find(' ') == std::string::npos)
            continue;
        ++r.addresses;
        if (listed.count(std::string(n)))
            ++r.addressesListed;
        else
            r.misses.push_back("address " + utf8(n));
    }
    return r;
}

}  // namespace fixture
