#pragma once

// How OpenStreetMap names become the map's names: roads read "Kind Street"
// ("Улица Маросейка"), buildings "Street Number" ("Маросейка 12к1", or
// "пл.Name Number" on a square), in UTF-8 here. CleanName makes the names
// of the input fit to keep; the map's encoding is chosen at the end
// (tools/import/EncodeNames.h).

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
// Whether the name holds a Russian kind word of its own.
bool HasKindWord(const std::string& osmName);
// "Kind Core".
std::string RoadName(const std::string& osmName);
// The street-label text: abbreviated kind and core, "ул. Маросейка".
std::string StreetLabel(const std::string& osmName);
// The number with its blanks removed: "12 к1" -> "12к1".
std::string HouseNumber(const std::string& osmNumber);
// "Core Number", or "пл.Core Number" on a square.
std::string BuildingName(const std::string& osmStreet, const std::string& osmNumber);

// What CleanName changed, added up over the names.
struct NameChanges {
    size_t controlCharacters = 0;  // line ends, tabs, NULs and the like, made blanks
    size_t invalidUtf8 = 0;        // malformed sequences of the input, made U+FFFD
    size_t normalised = 0;         // names that normalisation to NFC changed

    bool operator==(const NameChanges&) const = default;
};
// A name of the input as the map keeps it: well-formed UTF-8 (each
// malformed sequence one U+FFFD), control characters and line and paragraph
// separators as blanks, and composed (NFC). Nothing else changes.
std::string CleanName(const std::string& utf8, NameChanges& changes);

}  // namespace osmimport
