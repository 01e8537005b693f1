#pragma once

// The folded form in which typed addresses and list entries are compared:
// Windows-1251 bytes in lower case, Ё and ё as е, every character that is
// neither a letter nor a digit as a blank, except '-' and '/', which are
// kept because abbreviations ("пр-т") and house numbers ("12/1") hold them.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace search {

// A list entry's bytes, folded.
std::string FoldEntry(std::string_view cp1251);
// Typed text, folded. A character the code page lacks counts as its base
// letter where it has one (ä as a), otherwise as a blank; combining marks
// are dropped.
std::string FoldTyped(const QString& text);

// The words of folded text: runs between blanks, '-' and '/'.
std::vector<std::string> FoldedWords(std::string_view folded);
// How a house number is compared: the letters, digits, '/' and '-' from its
// first digit on, folded, so that " 10а  ", "10 а" and "10А" are one number
// and "вл.4" (a holding) is 4; empty when there is no digit. Takes an entry's
// bytes or text already folded alike.
std::string HouseKey(std::string_view cp1251);
// The same, appended to `out`, for keys kept side by side in one buffer.
void AppendHouseKey(std::string& out, std::string_view cp1251);

}  // namespace search
