#pragma once

// The other ways a list entry's words may be typed, besides their own fold:
// a German word with its umlauts written out (ICU's de-ASCII: Löwengrube as
// loewengrube), and a word of a script other than Latin in Latin letters
// (ICU's Any-Latin; Latin-ASCII, and for Cyrillic also the BGN romanisation
// Russians type by: Маросейка as marosejka and maroseyka). Made once per
// list build, since ICU's transforms are costly to make; each word's Latin
// readings are kept for the next entry that holds it.

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/NameEncoding.h"

U_NAMESPACE_BEGIN
class Transliterator;
U_NAMESPACE_END

namespace tarvelin::search {

class EntryReadings {
  public:
    EntryReadings();
    ~EntryReadings();
    EntryReadings(const EntryReadings&) = delete;
    EntryReadings& operator=(const EntryReadings&) = delete;

    // The fold of the entry with German umlauts written out, or nothing for
    // an entry without a character that de-ASCII changes.
    std::optional<std::string> GermanFold(std::string_view entry, NameEncoding encoding);
    // The Latin readings of a folded word, folded, each one word; none for a
    // word in Latin letters alone.
    const std::vector<std::string>& LatinReadings(const std::string& foldedWord);

  private:
    std::unique_ptr<icu::Transliterator> german_, anyLatin_, russianLatin_;
    std::unordered_map<std::string, std::vector<std::string>> latin_;
};

}  // namespace tarvelin::search
