#pragma once

// Reading one layer from its two files: the geometry and style file
// (Name.lyr, little-endian single floats) and the names file (Name.ppy,
// Windows-1251 text, one name per line).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Entities.h"
#include "model/LoadErrors.h"
#include "model/NameList.h"
#include "model/TownMap.h"

// Lets pending window messages run; called once per figure record. May be empty.
using EventPump = std::function<void()>;

std::filesystem::path GeometryFilePath(const std::filesystem::path& dataFolder,
                                       const std::string& layerName);
std::filesystem::path NamesFilePath(const std::filesystem::path& dataFolder,
                                    const std::string& layerName);

// The whole file in memory. Throws FileOpenError naming the full path.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Parses a geometry file held in memory into `layer` (whose lists are
// empty) and widens `bounds` by every polygon and polyline point.
// Returns false when the data ended before every announced style entry and
// figure record was read; nothing is made from bytes the file lacks, so
// memory stays proportional to `size` whatever the counts claim.
// Throws BadNumberError (naming `fileName` and the byte offset) for a field
// read rounded, or a point coordinate, that is NaN or outside 32 bits.
bool ParseLayerGeometry(const uint8_t* data, size_t size, TLayer& layer, MapBounds& bounds,
                        const std::string& fileName, const EventPump& pump = {});

// One name per line: lines end at CR LF, a lone CR or a lone LF; a last line
// without a line end counts; a NUL byte ends the text. Bytes are kept as they are.
NameList ParseLayerNames(std::string_view text);

// The geometry file of `layer` (Name set, lists empty) read into it, and
// `bounds` widened; false when the file was truncated. Throws FileOpenError
// or BadNumberError; the layer then keeps what was read before the error.
bool LoadLayerGeometry(TLayer& layer, MapBounds& bounds, const std::filesystem::path& dataFolder,
                       const EventPump& pump = {});
// The names file of the layer named `layerName`. Throws FileOpenError, or
// FileTooLargeError for a file of more than 4 GiB.
NameList LoadLayerNames(const std::string& layerName, const std::filesystem::path& dataFolder);

// Both: fills `layer` (Name set, lists empty) from the data folder and widens
// `bounds`. Returns false when the geometry file was truncated. Throws
// FileOpenError, BadNumberError, or FileTooLargeError for a names file of
// more than 4 GiB; the layer then keeps what was read before the error.
bool LoadLayer(TLayer& layer, MapBounds& bounds, const std::filesystem::path& dataFolder,
               const EventPump& pump = {});
