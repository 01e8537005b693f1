#pragma once

// How a map folder's names are read and shown: the [Names] section of its
// map.ini. Without the section, names are Windows-1251 and streets are
// listed with their kind of way, as every folder was before it.
//
//   [Names]
//   Encoding=UTF-8        ; or Windows-1251
//   ShowKinds=false       ; or true
//
// A map whose streets have no kind of way of their own (a German or a
// French town's) keeps the kind the naming rules need in its names
// ("Улица Sendlinger Straße", listed as "Sendlinger Straße Улица"), and
// ShowKinds=false leaves it out wherever a name or an entry is shown.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/NameEncoding.h"

namespace tarvelin {

struct MapNaming {
    NameEncoding Encoding = NameEncoding::Windows1251;
    bool ShowKinds = true;

    bool operator==(const MapNaming&) const = default;
};

// The file beside the layers that holds the section (the folder's description).
inline constexpr const char* kMapNamingFile = "map.ini";

// The [Names] section of map.ini text; the defaults for the keys it lacks.
// Throws BadSettingError, naming `fullPath` and the line, for a value that
// is none of those above.
MapNaming ParseMapNaming(std::string_view ini, const std::string& fullPath);

// Of the folder's map.ini; the defaults when there is none, or when it is
// no regular file of at most kLargestMapIni bytes that can be read (as the
// description's reader, which warns of it, takes it). Throws what
// ParseMapNaming throws.
MapNaming ReadMapNaming(const std::filesystem::path& folder);
inline constexpr size_t kLargestMapIni = 64 * 1024;
// The text of the folder's map.ini, taken as ReadMapNaming takes it: nothing
// where it is none of those.
std::optional<std::string> MapIniText(const std::filesystem::path& folder);

// The section as map.ini text, ending in a line end; empty for the
// defaults, so that a folder that needs none reads as every folder did.
std::string MapNamingSection(const MapNaming& naming);

}  // namespace tarvelin
