#pragma once

// The message shown when the map cannot be loaded.

#include <QString>
#include <filesystem>
#include <string>

// The loader's own text, then, when the data folder or a file of the failed
// layer is missing or cannot be read, a line in Russian saying which and
// where the map was looked for.
QString LoadErrorMessage(const std::string& loaderText, const std::filesystem::path& dataFolder,
                         const std::string& failedLayer);
