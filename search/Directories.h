#pragma once

// The street list and every street's house list, made in one pass over the
// map's names and sorted the way the lists show them: what the window fills
// its two lists from and what the address matcher indexes. Made once per
// load; entries are Windows-1251 bytes.

#include <string>
#include <vector>

#include "model/TownMap.h"
#include "search/AddressMatcher.h"

struct Directories {
    // The entries of StreetEntries, sorted for display.
    std::vector<std::string> streets;
    // At each street's position, the entries HouseEntries gives for that
    // street, sorted for display.
    std::vector<std::vector<std::string>> houses;

    // The house entries of a street entry; empty for a text that is none.
    const std::vector<std::string>& HousesOf(const std::string& street) const;
};

// Linear in the number of names, besides sorting the entries; the collator
// is asked once per distinct entry.
Directories BuildDirectories(const TownMap& map);

// Every street with its houses, in the lists' order, as the matcher takes them.
std::vector<search::StreetWithHouses> StreetsWithHouses(const Directories& directories);
