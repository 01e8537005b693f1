#pragma once

// Street names for the generated city, in UTF-8. Each street gets a core
// name (what its buildings are named after) and a kind (its road's first word).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/gen/Random.h"

enum class StreetKind { Street, Avenue, Lane, Boulevard, Embankment, Square };

struct StreetKindInfo {
    const char* roadWord;   // first word of the road's name: "Улица"
    const char* labelWord;  // abbreviation on map labels: "ул."
    float width;            // road width in map units (metres)
    int roadStyle;          // style number in the Roads layer
};

const StreetKindInfo& KindInfo(StreetKind kind);

// Hands out core names that no other street of the city has. Kinds whose
// own names run out fall back to streets ("Улица") with ordinal names.
class StreetNamer {
  public:
    explicit StreetNamer(Random& random);

    struct Named {
        StreetKind kind;
        std::string core;  // UTF-8, e.g. "Садовая", "Новая Лесная", "3-я Полевая"
    };
    Named Next(StreetKind wanted);

  private:
    std::vector<std::string> pools_[6];
    size_t next_[6] = {};
    std::set<std::string> used_;
    int ordinal_ = 2;
    size_t ordinalBase_ = 0;
};
