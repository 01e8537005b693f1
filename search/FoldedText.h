#pragma once

// The folded form in which typed addresses and list entries are compared,
// one rule for both, from ICU: UTF-8 text with Latin letters as ASCII
// (Latin-ASCII: ß as ss, æ as ae, ł as l), case folded, marks removed (ä as
// a, ё as е, Greek accents), digits of any script as ASCII digits, and every
// character that is neither a letter nor a digit as a blank, except '-' and
// '/', which are kept because abbreviations ("пр-т") and house numbers
// ("12/1") hold them. Й keeps its breve: it is a letter of its own, not an
// accented И.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NameEncoding.h"

namespace tarvelin::search {

// Any text, folded: what is typed, or a word of a table.
std::string FoldText(const QString& text);
// Text with its case folded alone, marks and ß kept, and characters that are
// neither letters, marks nor digits as blanks: how it is spelt, letter case
// aside. Two names that fold alike may be told apart by it ("Noflerstraße"
// and "Noflerstrasse").
std::string FoldCase(const QString& text);
// A list entry's or a name's bytes, in the map's encoding, folded.
std::string FoldEntry(std::string_view bytes, NameEncoding encoding);

// The words of folded text: runs between blanks, '-' and '/'.
std::vector<std::string> FoldedWords(std::string_view folded);
// How a house number is compared: the letters, digits, '/' and '-' of the
// folded text from its first digit on, so that " 10а  ", "10 а" and "10А"
// are one number and "вл.4" (a holding) is 4; empty when there is no digit.
std::string HouseKey(std::string_view folded);
// The key of an entry's bytes, appended to `out`, for keys kept side by
// side in one buffer.
void AppendHouseKey(std::string& out, std::string_view entry, NameEncoding encoding);

}  // namespace tarvelin::search
