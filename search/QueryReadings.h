#pragma once

// The ways to read a typed address. People put the kind of way before or
// after the name, or not at all, and the house number after the name or
// before it; a kind word may also be part of a name ("Набережная Улица").
// Rather than guess, every plausible reading is made and the matcher keeps
// what each finds.

#include <string>
#include <string_view>
#include <vector>

#include "search/StreetKinds.h"

namespace tarvelin::search {

struct QueryReading {
    std::vector<std::string> streetWords;    // folded; never empty, nor is any word of it
    std::vector<std::vector<KindId>> kinds;  // what each word read as a kind names
    std::string house;                       // a HouseKey; empty: the street alone
};

// At most this many words of a reading are matched against a street's.
constexpr size_t kMostStreetWords = 6;

// The readings of folded typed text; none when it holds no word. A house
// number is one to three words at the end or at the start, the first of
// them beginning with a digit or a short prefix glued to one ("12 а",
// "5 стр 2", "в17"); a word that announces it ("д", "дом", "вл") is dropped. Readings with more
// than kMostStreetWords street words are left out.
std::vector<QueryReading> ReadingsOf(std::string_view folded);

}  // namespace tarvelin::search
