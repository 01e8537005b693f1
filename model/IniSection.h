#pragma once

// Reading one section of a small INI text, such as a folder's map.ini,
// without Qt: "[Section]" lines, "Key=Value" lines, comments that start with
// ';' or '#'. Section names match in any letter case, as Windows reads them.

#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

struct IniEntry {
    std::string key, value;
    size_t line;  // from 1
};

// The key and value of every line of the section, in order; both trimmed of
// blanks, a value in double quotes taken without them. Lines that are none
// of the above are passed over.
std::vector<IniEntry> IniSectionEntries(std::string_view ini, std::string_view section);

// Whether two texts are the same ASCII letters, their case aside, as
// sections, keys and words of settings compare.
bool SameLetters(std::string_view a, std::string_view b);

}  // namespace tarvelin
