/*
 * Builds street and house entries from the parts of a building's name, and turns a street entry
 * back into the beginning of that name. What StreetEntryOfPart adds, BuildingPrefix takes off, so
 * the two must change together. The Shown functions return views into their argument, which must
 * outlive the result.
 */
#include "search/EntryForms.h"

#include "model/Utf8.h"

namespace tarvelin::entry_forms {

const FixedWords& FixedWordsOf(NameEncoding encoding) {
    static const FixedWords windows1251{"\xEF\xEB.", "\xCF\xEB\xEE\xF9\xE0\xE4\xFC",
                                        "\xD3\xEB\xE8\xF6\xE0"};
    static const FixedWords utf8{"пл.", "Площадь", "Улица"};
    return encoding == NameEncoding::Utf8 ? utf8 : windows1251;
}

std::string StreetEntryOfPart(std::string_view part, NameEncoding encoding) {
    const FixedWords& words = FixedWordsOf(encoding);
    if (part.starts_with(words.squarePrefix))
        return std::string(part.substr(words.squarePrefix.size()))
            .append(" ")
            .append(words.squareWord);
    return std::string(part).append(" ").append(words.streetWord);
}

std::string HouseEntryOf(std::string_view house, NameEncoding encoding) {
    std::string h(house);
    if (h.find('/') == std::string::npos) h += "  ";
    // Counted with the two blanks already added: "12а" in UTF-8 is then 5 characters and gets one
    // blank in front, though it is 6 bytes long.
    const size_t length = encoding == NameEncoding::Utf8 ? utf8::CodePointCount(h) : h.size();
    if (length < 6) h.insert(0, 6 - length, ' ');
    return h;
}

std::string BuildingPrefix(std::string_view street, NameEncoding encoding) {
    const size_t p = street.rfind(' ');
    if (p == std::string_view::npos) return {};
    const FixedWords& words = FixedWordsOf(encoding);
    // "Речная Площадь" gives "пл.Речная "; any other last word is dropped unexamined. The blank
    // stays, so that a house number can follow directly.
    const bool square = street.substr(p + 1) == words.squareWord;
    return std::string(square ? words.squarePrefix : std::string_view())
        .append(street.substr(0, p + 1));
}

std::string_view ShownStreet(std::string_view entry, const MapNaming& naming) {
    const size_t blank = entry.rfind(' ');
    // An entry that is its kind alone (from a road named by its kind) shows whole.
    if (naming.ShowKinds || blank == std::string_view::npos || blank == 0) return entry;
    return entry.substr(0, blank);
}

std::string_view ShownRoadName(std::string_view name, const MapNaming& naming) {
    const size_t blank = name.find(' ');
    // A road's kind comes first, so the first blank ends it; a name with nothing after that blank
    // shows whole rather than empty.
    if (naming.ShowKinds || blank == std::string_view::npos || blank + 1 == name.size())
        return name;
    return name.substr(blank + 1);
}

std::string_view ShownBuildingName(std::string_view name, const MapNaming& naming) {
    const std::string_view prefix = FixedWordsOf(naming.Encoding).squarePrefix;
    if (naming.ShowKinds || !name.starts_with(prefix) || name.size() == prefix.size()) return name;
    return name.substr(prefix.size());
}

}  // namespace tarvelin::entry_forms
