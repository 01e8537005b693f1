#pragma once

// The pieces of the naming convention that both ways of building the
// directories read names with: which names are left out, and the texts of
// the entries. Names and entries are Windows-1251 bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/Entities.h"

namespace entry_forms {

// "пл." and " Улица", " Площадь" in Windows-1251.
inline constexpr std::string_view kSquarePrefix = "\xEF\xEB.";
inline constexpr std::string_view kSquareWord = "\xCF\xEB\xEE\xF9\xE0\xE4\xFC";
inline constexpr std::string_view kStreetKind = " \xD3\xEB\xE8\xF6\xE0";
inline constexpr std::string_view kSquareKind = " \xCF\xEB\xEE\xF9\xE0\xE4\xFC";

// A name that gives no entry in either list: empty, beginning with a blank,
// or ending with a double quote.
inline bool Skipped(std::string_view name) {
    return name.empty() || name.front() == ' ' || name.back() == '"';
}

// Whether a find can show the figure: a polygon or polyline with points.
inline bool ShowableFigure(const TFigure& f) {
    return f.Kind != KindText && !static_cast<const TPoligon&>(f).Points.empty();
}
// Whether a find can show figure i: a named polygon or polyline with points.
inline bool Showable(const TLayer& layer, size_t i) {
    return i < layer.Names.size() && i < layer.Figures.size() && ShowableFigure(*layer.Figures[i]);
}

// The street entry of a building's street part, its name before the last
// blank: "Садовая" -> "Садовая Улица", "пл.Речная" -> "Речная Площадь".
std::string StreetEntryOfPart(std::string_view part);

// Whether the text after a building name's last blank can be listed as a
// house: find building trims control characters off the house, so a number
// beginning or ending with one could never be found again.
inline bool ListableHouse(std::string_view house) {
    return !house.empty() && static_cast<unsigned char>(house.front()) >= ' ' &&
           static_cast<unsigned char>(house.back()) >= ' ';
}
// The house entry of a number: two blanks behind one without "/", then
// blanks in front up to 6 characters ("12" -> "  12  ", "5/2" -> "   5/2").
std::string HouseEntryOf(std::string_view house);

// The beginning a building's name has under a street entry: the entry up to
// and including its last blank, after "пл." for a square; empty for an
// entry without a blank.
std::string BuildingPrefix(std::string_view street);

}  // namespace entry_forms
