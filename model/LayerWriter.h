#pragma once

// Writes a layer in the two file formats that LoadLayer reads. Used by the
// city generator and the OpenStreetMap import.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Entities.h"

namespace tarvelin {

// The layer cannot be stored: a count beyond what a single float holds
// exactly (2^24), or a name that holds a line end or a NUL.
class LayerWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::vector<uint8_t> SerializeLayerGeometry(const TLayer& layer);
// Every name followed by CR LF.
std::string SerializeLayerNames(const TLayer& layer);

// Writes Name.lyr and Name.ppy into `folder`. Throws LayerWriteError, or
// std::filesystem::filesystem_error when a file cannot be written.
void WriteLayerFiles(const TLayer& layer, const std::filesystem::path& folder);

}  // namespace tarvelin
