#pragma once

// Loading and describing a folder's places (model/PlaceLayer.h): the two
// layer files and, in map.ini, the kind each style stands for:
//
//   [Places]
//   Kind0=pharmacy
//   Kind1=station
//
// with the ids of PlaceKinds(). A style without a key, or with an id the
// program does not know, is a place of an unknown kind: shown and found by
// its name, with a plain symbol.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/LoadLayer.h"
#include "model/PlaceLayer.h"

namespace tarvelin {

// Why a places layer the folder has is left out, part by part, so that the
// viewer can say it in the user's language.
struct PlacesFault {
    enum class Kind {
        Load,          // a file missing, unreadable, too large, or a bad number: `Load` says
        CutShort,      // the geometry file ends before its last place
        NameCount,     // `First` names for `Second` places
        NotAPoint,     // place `First` is not a single point
        MissingStyle,  // place `First` uses style `Second`, which the layer lacks
    };
    Kind What = Kind::Load;
    LoadFault Load;
    std::string FullPath;  // the file at fault
    int64_t First = 0, Second = 0;
};

// The fault in English, naming the file, as the tools print it.
std::string PlacesFaultText(const PlacesFault& fault);

struct PlacesLoad {
    // The places, or null when the folder has none or they are left out.
    std::unique_ptr<PlaceLayer> places;
    // Why a places layer the folder has is left out: one of its files
    // missing or unreadable, a bad number, either cut short, names and
    // places of different counts, a figure that is not a single point, a
    // style the layer lacks.
    std::optional<PlacesFault> fault;
    std::optional<std::string> warning;  // the fault in English
};

// Loads the places of the folder, if it has either file. Map bounds are
// not widened: the places lie on the map the five layers make.
// Names are read, and checked, in `encoding`, the map's.
PlacesLoad LoadPlaces(const std::filesystem::path& dataFolder,
                      NameEncoding encoding = NameEncoding::Windows1251,
                      const EventPump& pump = {});

// The kinds of the styles, from the [Places] section of map.ini text; as
// many as `styleCount`.
std::vector<int> StyleKindsFromIni(std::string_view ini, size_t styleCount);

// The [Places] section naming every style's kind, ending in a line end;
// empty for a layer without styles. An unknown kind gets no key.
std::string PlacesIniSection(const PlaceLayer& places);

}  // namespace tarvelin
