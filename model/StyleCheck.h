#pragma once

// Style and pattern numbers that point nowhere. The layer files may hold
// them; the map is drawn all the same (a missing style takes the layer's
// first, or black without a fill; a missing pattern fills plainly), and the
// user is told once which layers are affected.

#include <memory>
#include <string>
#include <vector>

#include "model/TownMap.h"

// The program's fill patterns are numbered from 0; it has this many.
inline constexpr int kFillPatternCount = 1;

// One message per affected layer and problem, in layer order: how many
// figures use a style the layer lacks, with the first such figure's index
// and style; how many styles name a pattern that does not exist, with the
// first such style and its pattern. Empty when all numbers are in range.
std::vector<std::string> StyleWarnings(const TownMap& map, int patternCount = kFillPatternCount);
// The same for one layer.
std::vector<std::string> StyleWarnings(const TLayer& layer, int patternCount = kFillPatternCount);
