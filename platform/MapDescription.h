#pragma once

// A map folder's own description, "map.ini" beside the layer files (INI):
// where the map comes from and the credit its licence asks for, the date of
// its extract, its box in degrees, and the projection exactly as the map was
// made with it, so that map x and y turn back into longitude and latitude.
// A folder without one is a map of unknown source and units.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace tarvelin {

// A map unit from a tenth of a millimetre to a thousand kilometres: a
// length beyond makes no scale bar nor place on the Earth worth showing.
inline bool IsSaneMetresPerUnit(double metres) { return metres >= 1e-4 && metres <= 1e6; }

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

    // Whether lengths on the map are known in metres (for a scale bar): a
    // unit of reasonable length is given.
    bool HasUnits() const { return MetresPerUnit && IsSaneMetresPerUnit(*MetresPerUnit); }
    // Whether map points turn into longitude and latitude.
    bool IsGeoReferenced() const;
    // Longitude and latitude of map point (x, y); nothing without a projection.
    std::optional<std::pair<double, double>> LonLat(double x, double y) const;
};

inline constexpr const char* kMapDescriptionFile = "map.ini";
// A map.ini is a few hundred bytes; a larger file is no map's description.
inline constexpr int64_t kMapDescriptionMaxBytes = 64 * 1024;
// The texts shown (the credit, the licence) are one line of at most this many characters.
inline constexpr qsizetype kMapTextMaxCharacters = 1000;

// Reads "map.ini" of the folder, by the path's own bytes: an empty description when there is none,
// and nothing of a value that does not convert. A file that is not a regular
// one (a FIFO, a folder), is larger than kMapDescriptionMaxBytes or cannot be
// read counts as none, and `problem` (when given) receives why, naming the
// file; otherwise it is left empty.
MapDescription ReadMapDescription(const std::filesystem::path& folder, QString* problem = nullptr);
// The description a map.ini's text gives, hand-written or written. Every
// value is a plain text, whatever it holds (commas, quotes, semicolons, '=').
// The credit and the licence lose their control characters and are cut to
// kMapTextMaxCharacters.
MapDescription ParseMapDescription(const QByteArray& text);
// The text of the description's map.ini, which ParseMapDescription reads back.
QByteArray MapDescriptionText(const MapDescription& description);
// Writes it into the folder. False when the file could not be written.
bool WriteMapDescription(const MapDescription& description, const std::filesystem::path& folder);

// `text` as one line of at most `maxCharacters` characters: control
// characters and line breaks are dropped, and a pair of surrogates is never cut.
QString OneLineText(const QString& text, qsizetype maxCharacters);

}  // namespace tarvelin
