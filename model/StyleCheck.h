#pragma once

// Style and pattern numbers that point nowhere. The layer files may hold
// them; the map is drawn all the same (a missing style takes the layer's
// first, or black without a fill; a missing pattern fills plainly), and the
// user is told once which layers are affected.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/TownMap.h"

namespace tarvelin {

// The program's fill patterns are numbered from 0; it has this many.
inline constexpr int kFillPatternCount = 1;

// One problem of one layer: how many of its figures use a style the layer
// lacks (the first such figure and its style), or how many of its styles name
// a pattern that does not exist (the first such style and its pattern).
struct StyleFault {
    enum class Kind { MissingStyle, MissingPattern };
    std::string Layer;
    Kind What = Kind::MissingStyle;
    size_t Count = 0;
    size_t First = 0;         // figure or style index
    int64_t FirstNumber = 0;  // the style or pattern number it names
};

// One fault per affected layer and problem, in layer order; empty when all
// numbers are in range.
std::vector<StyleFault> StyleFaults(const TownMap& map, int patternCount = kFillPatternCount);
// The same for one layer.
std::vector<StyleFault> StyleFaults(const TLayer& layer, int patternCount = kFillPatternCount);
// The fault as one English sentence.
std::string StyleWarning(const StyleFault& fault);
// The sentences of all faults.
std::vector<std::string> StyleWarnings(const TownMap& map, int patternCount = kFillPatternCount);

}  // namespace tarvelin
