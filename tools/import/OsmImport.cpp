/*
 * Runs the import from options to finished folder: it checks what can be checked early, then
 * reads, classifies, places, names, lays out, encodes and writes. Stages hand their results on,
 * largely by move, so ImportOsm takes what later steps need out of the extract before Classify
 * consumes it. Two tallies, the skipped features and the changed names, are passed through several
 * stages and are complete only after the places are laid out. Errors of the output folder and of
 * layer writing are turned into ImportError on the way out.
 */
#include "tools/import/OsmImport.h"

#include <algorithm>
#include <filesystem>

#include "model/LayerWriter.h"
#include "model/LoadLayer.h"
#include "model/MapLoader.h"
#include "model/PlaceLoad.h"
#include "model/TownMap.h"
#include "tools/import/Classify.h"
#include "tools/import/EncodeNames.h"
#include "tools/import/LayOut.h"
#include "tools/import/MapDescriptionFile.h"
#include "tools/import/MapName.h"
#include "tools/import/MapPlacement.h"
#include "tools/import/NameFeatures.h"
#include "tools/import/OsmRead.h"
#include "tools/import/OutputFolder.h"
#include "tools/import/PlaceLayOut.h"

using namespace tarvelin;

namespace fs = std::filesystem;
using namespace osmimport;

namespace {

void CheckInput(const std::string& input) {
    // With an error code, status() does not throw; problems other than these two are left for the
    // reader to report.
    std::error_code ec;
    const fs::file_status status = fs::status(input, ec);
    if (status.type() == fs::file_type::not_found) throw ImportError(input + ": no such file");
    if (status.type() == fs::file_type::directory)
        throw ImportError(input + ": is a folder, not an OpenStreetMap extract");
}

// The viewer's own load, on the folder about to take the map's place.
std::optional<std::string> LoadProblem(const fs::path& folder) {
    const MapLoadReport report = LoadMap(folder, nullptr).Report;
    // A clean load can still carry a warning about the places. Otherwise the load error comes
    // first, and front() relies on there being a data check message whenever that error is absent.
    if (report.LoadedCleanly()) return report.PlacesWarning;
    return report.LoadError ? *report.LoadError : report.DataCheckMessages.front();
}

// The last stage: the layers' files and the map's description, in a folder
// that replaces the old one once it loads. Returns the folder's warning, if any.
std::string WriteMap(const TownMap& map, const MapDescription& description, OutputFolder& folder) {
    std::vector<FolderFile> files;
    // Adds the layer's two files under names relative to the folder, hence the empty folder
    // argument. The names must be among those MapFolderFileNames lists.
    const auto add = [&](const TLayer& layer) {
        const std::vector<uint8_t> geometry = SerializeLayerGeometry(layer);
        files.push_back({GeometryFilePath("", layer.Name).string(),
                         std::string(geometry.begin(), geometry.end())});
        files.push_back({NamesFilePath("", layer.Name).string(), SerializeLayerNames(layer)});
    };
    try {
        for (const std::unique_ptr<TLayer>& layer : map.Layers()) add(*layer);
        // A map without places has no places layer, as every map had before.
        if (!map.Places().empty()) add(map.Places().Layer);
    } catch (const LayerWriteError& e) {
        throw ImportError(folder.path().string() + ": " + e.what());
    }
    FolderFile ini = MapDescriptionFile(description, map.Naming());
    // The places' section goes into the description under the same condition as the places layer's
    // files, so the two appear or stay away together.
    if (!map.Places().empty()) ini.bytes.append("\n").append(PlacesIniSection(map.Places()));
    files.push_back(std::move(ini));
    try {
        return folder.Replace(files, LoadProblem).value_or("");
    } catch (const OutputFolderError& e) {
        throw ImportError(e.what());
    }
}

}  // namespace

// Built with the same path functions as WriteMap. The places layer's files are listed although a
// map without places does not write them.
std::vector<std::string> MapFolderFileNames() {
    std::vector<std::string> names;
    for (const std::string& layer : LayerNames) {
        names.push_back(GeometryFilePath("", layer).string());
        names.push_back(NamesFilePath("", layer).string());
    }
    names.push_back(GeometryFilePath("", kPlacesLayerName).string());
    names.push_back(NamesFilePath("", kPlacesLayerName).string());
    names.push_back(kMapDescriptionFile);
    return names;
}

ImportSummary ImportOsm(const ImportOptions& options, const std::function<void(double)>& progress) {
    // Everything that can be refused without reading the input is, first.
    if (options.bbox) ChooseExtent(options.bbox, std::nullopt, std::nullopt, options.input);
    CheckInput(options.input);
    // An optional lets the folder be built inside the try, where its error is translated, and
    // still live until WriteMap uses it at the end.
    std::optional<OutputFolder> folder;
    try {
        folder.emplace(options.outDir, MapFolderFileNames(), options.folderFaults);
    } catch (const OutputFolderError& e) {
        throw ImportError(e.what());
    }

    ImportSummary summary;
    OsmExtract extract = ReadOsm(options.input, progress, options.inputBounds);
    // The box, timestamp, places and points of interest are taken out here because Classify
    // receives the extract by move; reading them from it later would find a moved-from object.
    const std::optional<Box> fileBox = extract.box;
    const std::string timestamp = extract.timestamp;
    const std::vector<OsmPlace> places = std::move(extract.places);
    const std::vector<OsmPointOfInterest> pointsOfInterest = std::move(extract.pointsOfInterest);
    ClassifiedFeatures features = Classify(std::move(extract), summary.skipped);
    const Box extent = ChooseExtent(options.bbox, fileBox, features.extent, options.input);
    PlacedMap placed = PlaceOnMap(std::move(features), extent, summary.skipped);
    // Shared by NameFeatures and LayOutPlaces, so its counts go into the summary only after both
    // have run.
    NameChanges changes;
    const NamedMap named = NameFeatures(std::move(placed), changes);
    TownMap laidOut = LayOut(named);
    // Has to come before SetPlaces, which reads the encoding from the laid-out map.
    const NamesChoice names = EncodeNames(laidOut, named.placed);
    // The places' names take the encoding the five layers' names chose.
    laidOut.SetPlaces(
        LayOutPlaces(pointsOfInterest, extent, laidOut.Encoding(), changes, summary.skipped));
    MapDescription description = DescribeImportedMap(extent, timestamp, options.input);
    summary.mapName = MapName(places, extent, options.input);
    description.Name = QString::fromStdString(summary.mapName);
    // The last step that touches the folder; what follows only fills in the summary.
    summary.warning = WriteMap(laidOut, description, *folder);

    const PlacedMap& map = named.placed;
    summary.width = map.width;
    summary.height = map.height;
    summary.roads = map.roads.size();
    summary.namedRoads =
        static_cast<size_t>(std::count_if(map.roads.begin(), map.roads.end(),
                                          [](const PlacedRoad& r) { return !r.osmName.empty(); }));
    summary.areas = map.pieces.size();
    // Each part is counted twice: once as a rail or a waterway, and once under its class's own
    // value.
    for (const PlacedLine& line : map.lines) {
        const LineClass& c = LineClasses()[static_cast<size_t>(line.style)];
        ++(c.rail ? summary.rails : summary.waterways);
        ++summary.lines[c.value];
    }
    summary.closedAlongEdge = map.closedAlongEdge;
    summary.buildings = map.buildings.size();
    // A single blank is the mark NameFeatures leaves on a building without an address, so whatever
    // differs from it counts as addressed.
    summary.addressedBuildings =
        static_cast<size_t>(std::count_if(named.buildingNames.begin(), named.buildingNames.end(),
                                          [](const std::string& name) { return name != " "; }));
    summary.addressesFromNodes = named.addressesFromPoints;
    summary.numberLabels = laidOut.Layer(LayerRole::Numbers).Figures.size();
    summary.streetLabels = laidOut.Layer(LayerRole::Street).Figures.size();
    // Counted from the laid-out map rather than from the points of interest read, so places that
    // the layout skipped are not included.
    const PlaceLayer& kept = laidOut.Places();
    for (size_t i = 0; i < kept.size(); ++i)
        ++summary.places[PlaceKinds()[static_cast<size_t>(kept.KindOf(i))].id];
    summary.encoding = laidOut.Encoding();
    summary.namesWindows1251Lacks = names.unfitting;
    summary.showKinds = laidOut.Naming().ShowKinds;
    summary.roadsWithKind = names.roadsWithKind;
    summary.controlCharacters = changes.controlCharacters;
    summary.invalidUtf8 = changes.invalidUtf8;
    summary.normalised = changes.normalised;
    return summary;
}
