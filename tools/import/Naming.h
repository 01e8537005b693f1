#pragma once

// How OpenStreetMap names become the map's names: roads read "Kind Street"
// ("Улица Маросейка"), buildings "Street Number" ("Маросейка 12к1", or
// "пл.Name Number" on a square), in UTF-8 here; Encode turns them into
// Windows-1251.

#include <cstddef>
#include <string>

namespace osmimport {

struct StreetName {
    std::string kind;  // capitalised kind word: "Улица", "Переулок"…
    std::string core;  // the street's own name without the kind word
    bool square = false;
};

// Finds the kind word anywhere in an OSM street name, in any letter case;
// a name without one is an "Улица".
StreetName ParseStreetName(const std::string& osmName);
// "Kind Core".
std::string RoadName(const std::string& osmName);
// The street-label text: abbreviated kind and core, "ул. Маросейка".
std::string StreetLabel(const std::string& osmName);
// The number with its blanks removed: "12 к1" -> "12к1".
std::string HouseNumber(const std::string& osmNumber);
// "Core Number", or "пл.Core Number" on a square.
std::string BuildingName(const std::string& osmStreet, const std::string& osmNumber);

struct EncodeCounts {
    size_t transliterated = 0;  // characters replaced by the nearest letters the code page has
    size_t unencodable = 0;     // characters that became '?'
};
// Windows-1251 bytes; letters the code page lacks are transliterated (ü -> u,
// ß -> ss), and what remains is replaced by '?'. Line ends and NULs become blanks.
std::string Encode(const std::string& utf8, EncodeCounts& counts);

}  // namespace osmimport
