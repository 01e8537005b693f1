#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/gen/CityGenerator.h"

// The generated city of about `buildings` buildings (seed 1), written once
// per run into the temporary folder.
inline const std::filesystem::path& BenchCityFolder(int buildings) {
    static std::map<int, std::filesystem::path> folders;
    auto& folder = folders[buildings];
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvelin-bench-city-" + std::to_string(buildings));
        WriteCity({1, buildings}, folder);
    }
    return folder;
}
