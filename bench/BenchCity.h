#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/gen/CityGenerator.h"

// The generated city of about `buildings` buildings (seed 1), with `places`
// places in them, written once per run into the temporary folder.
inline const std::filesystem::path& BenchCityFolder(int buildings, int places = 0) {
    static std::map<std::pair<int, int>, std::filesystem::path> folders;
    auto& folder = folders[{buildings, places}];
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvelin-bench-city-" + std::to_string(buildings) +
                  (places ? "-places-" + std::to_string(places) : std::string()));
        WriteCity({1, buildings, places}, folder);
    }
    return folder;
}
