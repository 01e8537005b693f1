#pragma once

// The cities the search tests read besides those they build: the sample
// city beside the test program, and the shared OpenStreetMap extracts,
// imported as tarvelin-import does it.

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/MapLoader.h"
#include "tests/support/LayerFixture.h"
#include "tools/import/OsmImport.h"

namespace fixture {

// The sample city's folder, beside the test program; empty, with `why`
// saying why, when it is not there.
inline std::filesystem::path SampleCityFolder(std::string& why) {
    const std::filesystem::path folder =
        (QCoreApplication::applicationDirPath() + "/Tarvelin").toStdString();
    if (std::filesystem::exists(folder / "Homes.lyr")) return folder;
    why = "no sample city in " + folder.string();
    return {};
}

// The extracts in the shared folder, in name order; none, with `why` saying
// why, when the folder is not given or holds none.
inline std::vector<std::filesystem::path> SharedExtracts(std::string& why) {
    const char* shared = std::getenv("TARVELIN_SHARED_DIR");
    if (!shared) {
        why = "TARVELIN_SHARED_DIR is not set: the shared OpenStreetMap extracts are not available";
        return {};
    }
    std::vector<std::filesystem::path> extracts;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(shared) / "osm"))
        if (f.path().filename().string().find(".osm") != std::string::npos)
            extracts.push_back(f.path());
    std::sort(extracts.begin(), extracts.end());
    if (extracts.empty()) why = std::string("no OpenStreetMap extracts in ") + shared + "/osm";
    return extracts;
}

// The extract imported into a folder below `dir`, and loaded.
inline tarvelin::MapLoad ImportedCity(const std::filesystem::path& extract, const TempDir& dir) {
    ImportOsm({extract.string(), (dir.path() / "city").string()});
    return tarvelin::LoadMap(dir.path() / "city", nullptr);
}

}  // namespace fixture
