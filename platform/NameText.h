#pragma once

// A map's names as text and back, by the encoding of its folder. Names stay
// bytes for every comparison; these are for showing, sorting and searching
// them, and for the tools, which take and print UTF-8.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/NameEncoding.h"

namespace tarvelin {

QString NameToText(std::string_view bytes, NameEncoding encoding);
std::string NameToUtf8(std::string_view bytes, NameEncoding encoding);

// The bytes a names file of that encoding holds for the text. A character
// Windows-1251 lacks becomes '?', counted in *unencodable when given; UTF-8
// is taken as it is.
std::string NameFromUtf8(std::string_view utf8, NameEncoding encoding,
                         size_t* unencodable = nullptr);

}  // namespace tarvelin
