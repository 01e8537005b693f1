#include "search/EntryForms.h"

#include <algorithm>

namespace entry_forms {

bool Skipped(std::string_view n) { return n.empty() || n.front() == ' ' || n.back() == '"'; }

bool Showable(const TLayer& layer, size_t i) {
    if (i >= layer.Names.size() || i >= layer.Figures.size()) return false;
    const TFigure& f = *layer.Figures[i];
    return f.Kind != KindText && !static_cast<const TPoligon&>(f).Points.empty();
}

std::string StreetEntryOfPart(std::string_view part) {
    if (part.starts_with(kSquarePrefix))
        return std::string(part.substr(kSquarePrefix.size())).append(kSquareKind);
    return std::string(part).append(kStreetKind);
}

bool ListableHouse(std::string_view h) {
    return !h.empty() && h.find(' ') == std::string_view::npos &&
           static_cast<unsigned char>(h.front()) >= ' ' &&
           static_cast<unsigned char>(h.back()) >= ' ';
}

std::string HouseEntryOf(std::string_view house) {
    std::string h(house);
    if (h.find('/') == std::string::npos) h += "  ";
    if (h.size() < 6) h.insert(0, 6 - h.size(), ' ');
    return h;
}

std::string BuildingPrefix(std::string_view street) {
    const size_t p = street.rfind(' ');
    if (p == std::string_view::npos) return {};
    const bool square = street.substr(p + 1) == kSquareWord;
    return std::string(square ? kSquarePrefix : std::string_view()).append(street.substr(0, p + 1));
}

}  // namespace entry_forms
