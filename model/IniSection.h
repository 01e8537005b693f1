#pragma once

// Reading one section of a small INI text, such as a folder's map.ini,
// without Qt: "[Section]" lines, "Key=Value" lines, comments that start with
// ';' or '#'. Section names match in any letter case, as Windows reads them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The key and value of every line of the section, in order; both trimmed of
// blanks, a value in double quotes taken without them. Lines that are none
// of the above are passed over.
std::vector<std::pair<std::string, std::string>> IniSectionEntries(std::string_view ini,
                                                                   std::string_view section);
