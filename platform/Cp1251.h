#pragma once

// The Windows Cyrillic code page (1251) of the map's names. Names stay as
// their bytes for every comparison; these conversions are for display and
// for tools that take or print Unicode text.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelin::cp1251 {

char32_t ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when the code page has none.
int FromUnicode(char32_t codePoint);

std::string ToUtf8(std::string_view bytes);
QString ToQString(std::string_view bytes);

// Characters the code page lacks become '?'; their number is added to
// *unencodable when it is given.
std::string FromUtf8(std::string_view utf8, size_t* unencodable = nullptr);
std::string FromQString(const QString& text, size_t* unencodable = nullptr);

}  // namespace tarvelin::cp1251
