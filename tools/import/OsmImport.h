#pragma once

// Turns an OpenStreetMap extract into the viewer's five layers: roads,
// land use and water, buildings named by their address, house numbers and
// street names; and its named amenities, shops, stations and sights into the
// places layer.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/NameEncoding.h"
#include "tools/import/BoundedXml.h"
#include "tools/import/OutputFolder.h"

struct ImportOptions {
    std::string input;  // .osm, .osm.gz, .osm.bz2 or .osm.pbf
    // The data folder to write; replaced as a whole at the end, and only when it
    // is missing, empty or a map folder (see OutputFolder).
    std::string outDir;
    // Written with their defaults, so that {input, outDir} sets every option.
    std::optional<std::array<double, 4>> bbox = {};  // min lon, min lat, max lon, max lat
    osmimport::FolderFaultHook folderFaults = {};    // for tests: fails or stops the folder's steps
    osmimport::InputBounds inputBounds = {};         // what an XML extract may hold
};

struct ImportSummary {
    size_t buildings = 0, addressedBuildings = 0, addressesFromNodes = 0;
    size_t roads = 0, namedRoads = 0, areas = 0, numberLabels = 0, streetLabels = 0;
    size_t waterways = 0, rails = 0;       // parts of lines drawn inside the map
    std::map<std::string, size_t> lines;   // "river", "tram"… -> parts drawn inside the map
    size_t closedAlongEdge = 0;            // areas cut by the extract, closed along the map's edge
    std::map<std::string, size_t> places;  // kind id -> places kept on the map
    // The names' encoding: UTF-8 when some names hold characters
    // Windows-1251 lacks. Streets shown without kinds when fewer than half
    // of the named roads carry a Russian kind word.
    tarvelin::NameEncoding encoding = tarvelin::NameEncoding::Windows1251;
    size_t namesWindows1251Lacks = 0;
    bool showKinds = true;
    size_t roadsWithKind = 0;
    // What was changed in the input's names, and why.
    size_t controlCharacters = 0, invalidUtf8 = 0, normalised = 0;
    std::map<std::string, size_t> skipped;  // reason -> count
    double width = 0, height = 0;           // of the map, metres
    std::string mapName;                    // as map.ini names the map; UTF-8
    std::string warning;  // the map was written, but something is left to say; else empty
};

// A missing, unreadable or malformed input, an extent out of range, or an
// output folder that may not or cannot be replaced. The message is one line
// that names the file or folder.
class ImportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The files of a map folder: each layer's two, and the importer's own.
std::vector<std::string> MapFolderFileNames();

// `progress` receives the fraction of the input read, 0..1. Nothing is
// written until the map is made; the output folder is checked first, then the
// extent, and the new folder must load as the viewer loads it before it
// takes the old one's place.
ImportSummary ImportOsm(const ImportOptions& options,
                        const std::function<void(double)>& progress = {});
