/*
 * Cuts the text into lines with string views and copies out only the keys and values it keeps. A
 * header line switches `inside` on or off, and key lines count only while it is on. A section that
 * appears twice therefore gives the entries of both parts, in file order.
 */
#include "model/IniSection.h"

#include <algorithm>
#include <cctype>

namespace tarvelin {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<IniEntry> IniSectionEntries(std::string_view ini, std::string_view section) {
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a header there.
    if (ini.starts_with("\xEF\xBB\xBF")) ini.remove_prefix(3);
    std::vector<IniEntry> entries;
    bool inside = false;
    size_t number = 0;
    while (!ini.empty()) {
        // Counts blank and comment lines too, so the number matches the file.
        ++number;
        const size_t end = std::min(ini.find('\n'), ini.size());
        const std::string_view line = Trimmed(ini.substr(0, end));
        // The last line may lack a line end; the clamp then empties the view and ends the loop.
        ini.remove_prefix(std::min(end + 1, ini.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            inside = close != std::string_view::npos &&
                     SameLetters(Trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const size_t equals = line.find('=');
        if (!inside || equals == std::string_view::npos) continue;
        std::string_view value = Trimmed(line.substr(equals + 1));
        // Two characters at least, so a lone quote is not taken as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        entries.push_back(
            {std::string(Trimmed(line.substr(0, equals))), std::string(value), number});
    }
    return entries;
}

}  // namespace tarvelin
