#pragma once

// The map.ini the import writes beside the layers: where the map comes from
// and the credit the data's licence asks for, the date of the extract, the
// box the map was cut to, and the projection exactly as the map was made
// with it, so that map points turn back into longitude and latitude.

#include <string>

#include "model/MapNaming.h"
#include "platform/MapDescription.h"
#include "tools/import/MapPlacement.h"
#include "tools/import/OutputFolder.h"

namespace osmimport {

// `extractTimestamp`: the extract's own date (ISO 8601), or empty; then the
// input file's modification time stands for it, in UTC.
tarvelin::MapDescription DescribeImportedMap(const Box& extent, const std::string& extractTimestamp,
                                             const std::string& input);

// The description as the file the output folder writes, in the
// description's own text, with the names' section after it where the map
// needs one.
FolderFile MapDescriptionFile(const tarvelin::MapDescription& description,
                              const tarvelin::MapNaming& naming);

}  // namespace osmimport
