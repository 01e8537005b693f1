#pragma once

// Kinds of way: the last word of a street entry ("Садовая Улица") and the
// words and abbreviations people type for them ("ул", "пр-т", "просп").

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvelin::search {

using KindId = int;
constexpr KindId kUnknownKind = -1;

// The kind a folded entry word names ("улица"), or kUnknownKind.
KindId KindOfEntryWord(std::string_view folded);

// The kinds a folded typed word names, the one it means first and then any
// it may also mean ("пр": a prospect, else a drive); empty when it names none.
// A full stop has been folded away already, so "ул." arrives as "ул".
const std::vector<KindId>& KindsTypedAs(std::string_view folded);

// How an entry's kind agrees with the kinds typed: better first.
enum class KindAgreement : uint8_t { Same, Near, Other };
// Same when nothing was typed as a kind or the entry's kind is one meant
// first; Near when it is one also meant; Other else.
KindAgreement AgreementOf(KindId entryKind, const std::vector<std::vector<KindId>>& typed);

}  // namespace tarvelin::search
