#pragma once

// The street and house lists made the plain way, street by street: what the
// one-pass directories (search/Directories.h) must give, name for name. The
// tests, the whole pipeline's fuzz target and the directories' benchmark
// hold the one-pass build against these; the programs use that build alone.
// Entries are bytes in the map's encoding.

#include <string>
#include <vector>

#include "model/TownMap.h"

// Street entries from the buildings' and then the roads' names, in the order
// they are first met, each once. A building's "… Улица" entry is left out
// where a road of another kind than a square bears that street's name and no
// "Улица" does: its houses are listed, and found, under the road's entry.
// Linear in the number of names.
std::vector<std::string> StreetEntries(const tarvelin::TownMap& map);
// House entries of the street entry, in the order met, each once: the house
// numbers of the buildings whose name is the entry's street and number.
// One scan of the names per call.
std::vector<std::string> HouseEntries(const tarvelin::TownMap& map, const std::string& street);
