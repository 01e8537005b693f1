#pragma once

// The messages shown when the map cannot be loaded, or loads with faults, in
// the user's language.

#include <QString>
#include <filesystem>
#include <string>

#include "model/LoadErrors.h"
#include "model/PlaceLoad.h"
#include "model/StyleCheck.h"

// The loader's own text (`loaderText`), then, when the data folder or a file
// of the failed layer is missing or cannot be read, a line saying which and
// where the map was looked for.
QString LoadErrorMessage(const QString& loaderText, const std::filesystem::path& dataFolder,
                         const std::string& failedLayer);
// The loader's error told by its parts; its English text when they are of no
// kind known here.
QString LoadErrorText(const tarvelin::LoadFault& fault, const std::string& englishText);
// One style fault as one sentence.
QString StyleFaultText(const tarvelin::StyleFault& fault);
// Why the places are left out, as one sentence.
QString PlacesFaultText(const tarvelin::PlacesFault& fault, const std::string& englishText);
// The data check's message for the layer with index `layerIndex`.
QString DataCheckText(int layerIndex);
