#pragma once

// A map folder's own description, "map.ini" beside the layer files (INI):
// where the map comes from and the credit its licence asks for, the date of
// its extract, its box in degrees, and the projection exactly as the map was
// made with it, so that map x and y turn back into longitude and latitude.
// A folder without one is a map of unknown source and units.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

struct MapDescription {
    QString Name;  // the map's own name, "München Altstadt"; empty: none given
    // A picture of the folder's own (a PNG or JPEG file name beside the
    // layers) that scrolls in the banner; empty: the map has no banner.
    QString Banner;
    QString Source;       // "OpenStreetMap", "Synthetic city"
    QString Attribution;  // "© OpenStreetMap contributors"; empty: none to show
    QString Licence;      // "ODbL 1.0"
    QString ExtractDate;  // ISO 8601, as the extract states it
    // The box of the map in degrees (west, south, east, north), when known.
    std::optional<double> BoxWest, BoxSouth, BoxEast, BoxNorth;
    // Map units in metres, and the projection of map x and y to degrees:
    // lon = ProjectionWest + x m / MetresPerDegreeLon, lat = ProjectionNorth
    // - y m / MetresPerDegreeLat, with m = MetresPerUnit.
    std::optional<double> MetresPerUnit;
    std::optional<double> ProjectionWest, ProjectionNorth;
    std::optional<double> MetresPerDegreeLon, MetresPerDegreeLat;

    // Whether lengths on the map are known in metres (for a scale bar).
    bool HasUnits() const { return MetresPerUnit && *MetresPerUnit > 0; }
    // Whether map points turn into longitude and latitude.
    bool IsGeoReferenced() const;
    // Longitude and latitude of map point (x, y); nothing without a projection.
    std::optional<std::pair<double, double>> LonLat(double x, double y) const;
};

inline constexpr const char* kMapDescriptionFile = "map.ini";

// Reads "map.ini" of the folder, by the path's own bytes; an empty
// description when there is none, and nothing of a value that does not convert.
MapDescription ReadMapDescription(const std::filesystem::path& folder);
// Writes it into the folder. False when the file could not be written.
bool WriteMapDescription(const MapDescription& description, const std::filesystem::path& folder);
// The description read from, and written as, the text of a map.ini.
MapDescription ParseMapDescription(const std::string& text);
std::optional<std::string> FormatMapDescription(const MapDescription& description);
