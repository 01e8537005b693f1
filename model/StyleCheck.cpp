#include "model/StyleCheck.h"

std::vector<std::string> StyleWarnings(const TownMap& map, int patternCount) {
    std::vector<std::string> warnings;
    for (const auto& layer : map.Layers()) {
        std::vector<std::string> own = StyleWarnings(*layer, patternCount);
        warnings.insert(warnings.end(), own.begin(), own.end());
    }
    return warnings;
}

std::vector<std::string> StyleWarnings(const TLayer& layer, int patternCount) {
    std::vector<std::string> warnings;
    const size_t styles = layer.StyleCount();
    size_t figures = 0;
    const TFigure* first = nullptr;
    for (const auto& f : layer.Figures)
        if (f->Style < 0 || static_cast<size_t>(f->Style) >= styles) {
            if (!first) first = f.get();
            ++figures;
        }
    if (first)
        warnings.push_back("Layer " + layer.Name + ": " + std::to_string(figures) +
                           (figures == 1 ? " figure uses" : " figures use") +
                           " a style the layer does not have (first: figure " +
                           std::to_string(first->Index) + ", style " +
                           std::to_string(first->Style) + ").");
    size_t badStyles = 0;
    size_t firstStyle = 0;
    for (size_t s = 0; s < styles; ++s) {
        const int32_t p = layer.PatternIndexes[s].Color;
        if (p == -1 || (p >= 0 && p < patternCount)) continue;
        if (badStyles++ == 0) firstStyle = s;
    }
    if (badStyles)
        warnings.push_back("Layer " + layer.Name + ": " + std::to_string(badStyles) +
                           (badStyles == 1 ? " style names" : " styles name") +
                           " a fill pattern that does not exist (first: style " +
                           std::to_string(firstStyle) + ", pattern " +
                           std::to_string(layer.PatternIndexes[firstStyle].Color) +
                           "); filled plainly.");
    return warnings;
}
