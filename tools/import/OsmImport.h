#pragma once

// Turns an OpenStreetMap extract into the viewer's five layers: roads,
// land use and water, buildings named by their address, house numbers and
// street names.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

struct ImportOptions {
    std::string input;   // .osm, .osm.gz, .osm.bz2 or .osm.pbf
    std::string outDir;  // the data folder to write; replaced as a whole at the end
    std::optional<std::array<double, 4>> bbox;  // min lon, min lat, max lon, max lat
};

struct ImportSummary {
    size_t buildings = 0, addressedBuildings = 0, addressesFromNodes = 0;
    size_t roads = 0, namedRoads = 0, areas = 0, numberLabels = 0, streetLabels = 0;
    size_t transliterated = 0, unencodable = 0;
    std::map<std::string, size_t> skipped;  // reason -> count
    double width = 0, height = 0;           // of the map, metres
};

// A missing, unreadable or malformed input, or an output that cannot be written.
class ImportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `progress` receives the fraction of the input read, 0..1.
ImportSummary ImportOsm(const ImportOptions& options,
                        const std::function<void(double)>& progress = {});
