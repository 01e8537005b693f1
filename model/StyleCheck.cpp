/*
 * Counts, layer by layer, the style and pattern numbers that are out of range, and remembers only
 * the first offender of each sort. The overload for one layer does the checking; the one for a map
 * joins its results, and StyleWarnings turns each fault into a sentence. A layer therefore adds at
 * most two faults, missing styles before missing patterns.
 */
#include "model/StyleCheck.h"

namespace tarvelin {

std::vector<StyleFault> StyleFaults(const TLayer& layer, int patternCount) {
    std::vector<StyleFault> faults;
    const size_t styles = layer.StyleCount();
    size_t figures = 0;
    const TFigure* first = nullptr;
    for (const auto& f : layer.Figures)
        if (f->Style < 0 || static_cast<size_t>(f->Style) >= styles) {
            // First in list order; the fault reports its Index, not its position in Figures.
            if (!first) first = f.get();
            ++figures;
        }
    if (first)
        faults.push_back({layer.Name, StyleFault::Kind::MissingStyle, figures,
                          static_cast<size_t>(first->Index), first->Style});
    size_t badStyles = 0;
    size_t firstStyle = 0;
    for (size_t s = 0; s < styles; ++s) {
        const int32_t p = layer.PatternIndexes[s].Color;
        // -1 is accepted besides 0 to patternCount - 1. With a patternCount of 1, the numbers -1
        // and 0 pass, while 1 and -2 are counted.
        if (p == -1 || (p >= 0 && p < patternCount)) continue;
        // The count is still 0 only at the first bad style, so later ones leave firstStyle alone.
        if (badStyles++ == 0) firstStyle = s;
    }
    if (badStyles)
        faults.push_back({layer.Name, StyleFault::Kind::MissingPattern, badStyles, firstStyle,
                          layer.PatternIndexes[firstStyle].Color});
    return faults;
}

std::vector<StyleFault> StyleFaults(const TownMap& map, int patternCount) {
    std::vector<StyleFault> faults;
    for (const auto& layer : map.Layers()) {
        std::vector<StyleFault> own = StyleFaults(*layer, patternCount);
        faults.insert(faults.end(), own.begin(), own.end());
    }
    return faults;
}

std::string StyleWarning(const StyleFault& fault) {
    const std::string count = std::to_string(fault.Count);
    const std::string first = std::to_string(fault.First);
    const std::string number = std::to_string(fault.FirstNumber);
    const bool one = fault.Count == 1;
    if (fault.What == StyleFault::Kind::MissingStyle)
        return "Layer " + fault.Layer + ": " + count + (one ? " figure uses" : " figures use") +
               " a style the layer does not have (first: figure " + first + ", style " + number +
               ").";
    return "Layer " + fault.Layer + ": " + count + (one ? " style names" : " styles name") +
           " a fill pattern that does not exist (first: style " + first + ", pattern " + number +
           "); filled plainly.";
}

std::vector<std::string> StyleWarnings(const TownMap& map, int patternCount) {
    std::vector<std::string> warnings;
    for (const StyleFault& fault : StyleFaults(map, patternCount))
        warnings.push_back(StyleWarning(fault));
    return warnings;
}

}  // namespace tarvelin
