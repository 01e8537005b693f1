#pragma once

// Reading one layer from its two files: the geometry and style file
// (Name.lyr, little-endian single floats) and the names file (Name.ppy,
// one name per line, in the encoding of the folder: model/MapNaming.h).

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

namespace tarvelin {

// Lets pending window messages run; called once per figure record. May be empty.
using EventPump = std::function<void()>;

std::filesystem::path GeometryFilePath(const std::filesystem::path& dataFolder,
                                       const std::string& layerName);
std::filesystem::path NamesFilePath(const std::filesystem::path& dataFolder,
                                    const std::string& layerName);

// The path made absolute and normal, as load errors name files.
std::string FullPath(const std::filesystem::path& path);

// The whole file in memory. Throws FileOpenError naming the full path, and
// FileTooLargeError for a file of more than `largest` bytes.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path,
                                   uint64_t largest = UINT64_MAX);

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
// without a line end counts; a NUL byte ends the text. Bytes are kept as they
// are, but for a UTF-8 byte order mark at the start of a UTF-8 text. Throws
// BadTextError (naming `fileName` and the byte offset) for a UTF-8 text that
// is not well formed.
NameList ParseLayerNames(std::string_view text, NameEncoding encoding = NameEncoding::Windows1251,
                         const std::string& fileName = {});

// The geometry file of `layer` (Name set, lists empty) read into it, and
// `bounds` widened; false when the file was truncated. Throws FileOpenError
// or BadNumberError; the layer then keeps what was read before the error.
bool LoadLayerGeometry(TLayer& layer, MapBounds& bounds, const std::filesystem::path& dataFolder,
                       const EventPump& pump = {});
// The names file of the layer named `layerName`, in `encoding`. Throws
// FileOpenError, BadTextError (naming the file and the byte offset) for a
// UTF-8 text that is not well formed, or FileTooLargeError for a file of more
// than 4 GiB.
NameList LoadLayerNames(const std::string& layerName, NameEncoding encoding,
                        const std::filesystem::path& dataFolder);

// Both: fills `layer` (Name and NamesEncoding set, lists empty) from the data
// folder and widens `bounds`. Returns false when the geometry file was
// truncated. Throws what the two throw; the layer then keeps what was read
// before the error.
bool LoadLayer(TLayer& layer, MapBounds& bounds, const std::filesystem::path& dataFolder,
               const EventPump& pump = {});

}  // namespace tarvelin
