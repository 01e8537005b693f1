#pragma once

// The pieces of the naming convention that both ways of building the
// directories read names with: which names are left out, the fixed words of
// the rules, and the texts of the entries. Names and entries are bytes in
// the map's encoding; the fixed words are taken in that encoding too.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/Entities.h"
#include "model/MapNaming.h"

namespace tarvelin::entry_forms {

// The words the rules add and look for: "пл.", "Площадь", "Улица".
struct FixedWords {
    std::string_view squarePrefix;
    std::string_view squareWord;
    std::string_view streetWord;
};
const FixedWords& FixedWordsOf(NameEncoding encoding);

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
std::string StreetEntryOfPart(std::string_view part, NameEncoding encoding);

// Whether the text after a building name's last blank can be listed as a
// house: find building trims control characters off the house, so a number
// beginning or ending with one could never be found again.
inline bool ListableHouse(std::string_view house) {
    return !house.empty() && static_cast<unsigned char>(house.front()) >= ' ' &&
           static_cast<unsigned char>(house.back()) >= ' ';
}
// The house entry of a number: two blanks behind one without "/", then
// blanks in front up to 6 characters ("12" -> "  12  ", "5/2" -> "   5/2");
// in UTF-8 the characters are code points.
std::string HouseEntryOf(std::string_view house, NameEncoding encoding);

// The beginning a building's name has under a street entry: the entry up to
// and including its last blank, after "пл." for a square; empty for an
// entry without a blank.
std::string BuildingPrefix(std::string_view street, NameEncoding encoding);

// A street entry as the lists show it: the entry itself, or on a map that
// does not show kinds of way the entry without its last word
// ("Sendlinger Straße Улица" -> "Sendlinger Straße").
std::string_view ShownStreet(std::string_view entry, const MapNaming& naming);
// A road's or a building's name as the balloon shows it: the name itself,
// or on a map that does not show kinds a road's name without its first
// word and a building's without the square's "пл.".
std::string_view ShownRoadName(std::string_view name, const MapNaming& naming);
std::string_view ShownBuildingName(std::string_view name, const MapNaming& naming);

}  // namespace tarvelin::entry_forms
