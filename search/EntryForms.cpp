#include "search/EntryForms.h"

namespace entry_forms {

std::string StreetEntryOfPart(std::string_view part) {
    if (part.starts_with(kSquarePrefix))
        return std::string(part.substr(kSquarePrefix.size())).append(kSquareKind);
    return std::string(part).append(kStreetKind);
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
