#include "search/QueryReadings.h"

#include <algorithm>

#include "model/Utf8.h"
#include "search/FoldedText.h"

namespace tarvelin::search {
namespace {

// Words read either way, each one doubling the readings.
constexpr size_t kMostOptionalKinds = 3;
constexpr size_t kMostHouseWords = 3;
// Text pasted into the box can be long; an address is not.
constexpr size_t kMostWords = 12;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// A word that can begin a house number: "12", "12а", or a short prefix glued
// to the number ("в17", "вл4": a holding).
bool Numeric(const std::string& word) {
    const auto digit =
        static_cast<size_t>(std::find_if(word.begin(), word.end(), Digit) - word.begin());
    return digit < word.size() &&
           utf8::CodePointCount(std::string_view(word).substr(0, digit)) <= 3;
}

// Words that announce a house number: a house, a holding.
bool HouseMarker(const std::string& word) {
    static const std::vector<std::string> markers = [] {
        std::vector<std::string> m;
        for (const char* w : {"д", "дом", "вл", "влд", "владение"})
            m.push_back(FoldText(QString::fromUtf8(w)));
        return m;
    }();
    return std::find(markers.begin(), markers.end(), word) != markers.end();
}

// Blank-separated words, without '-' or '/' in front or '-' behind.
std::vector<std::string> TypedWords(std::string_view folded) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < folded.size() && words.size() < kMostWords) {
        while (i < folded.size() && folded[i] == ' ') ++i;
        const size_t start = i;
        while (i < folded.size() && folded[i] != ' ') ++i;
        std::string_view w = folded.substr(start, i - start);
        while (!w.empty() && (w.front() == '-' || w.front() == '/')) w.remove_prefix(1);
        // A '/' at the end stays: "12/" is a number begun.
        while (!w.empty() && w.back() == '-') w.remove_suffix(1);
        if (!w.empty()) words.emplace_back(w);
    }
    return words;
}

std::vector<std::string> StreetWordsOf(const std::vector<std::string>& typed, size_t from,
                                       size_t to) {
    std::vector<std::string> words;
    for (size_t i = from; i < to; ++i)
        for (auto& w : FoldedWords(typed[i])) words.push_back(std::move(w));
    return words;
}

std::string HouseOf(const std::vector<std::string>& typed, size_t from, size_t to) {
    std::string words;
    for (size_t i = from; i < to; ++i) words.append(typed[i]).append(" ");
    return HouseKey(words);
}

void AddReading(std::vector<QueryReading>& out, std::vector<std::string> words,
                const std::vector<std::vector<KindId>>& kinds, std::string house) {
    if (words.empty() || words.size() > kMostStreetWords) return;
    out.push_back({std::move(words), kinds, std::move(house)});
}

// The readings of the words left once the kinds are taken out.
void AddHouseReadings(std::vector<QueryReading>& out, const std::vector<std::string>& rest,
                      const std::vector<std::vector<KindId>>& kinds) {
    const size_t n = rest.size();
    AddReading(out, StreetWordsOf(rest, 0, n), kinds, {});
    for (size_t j = 1; j < n; ++j)
        if (Numeric(rest[j]) && n - j <= kMostHouseWords)
            AddReading(out, StreetWordsOf(rest, 0, j), kinds, HouseOf(rest, j, n));
    if (Numeric(rest[0]))
        for (size_t k = 1; k < n && k <= kMostHouseWords; ++k)
            AddReading(out, StreetWordsOf(rest, k, n), kinds, HouseOf(rest, 0, k));
}

}  // namespace

std::vector<QueryReading> ReadingsOf(std::string_view folded) {
    const std::vector<std::string> typed = TypedWords(folded);
    std::vector<size_t> kindLike;
    for (size_t i = 0; i < typed.size() && kindLike.size() < kMostOptionalKinds; ++i)
        if (!KindsTypedAs(typed[i]).empty()) kindLike.push_back(i);

    std::vector<QueryReading> out;
    for (size_t mask = 0; mask < (size_t{1} << kindLike.size()); ++mask) {
        std::vector<bool> asKind(typed.size(), false);
        std::vector<std::vector<KindId>> kinds;
        for (size_t b = 0; b < kindLike.size(); ++b)
            if (mask & (size_t{1} << b)) {
                asKind[kindLike[b]] = true;
                kinds.push_back(KindsTypedAs(typed[kindLike[b]]));
            }
        std::vector<std::string> rest;
        for (size_t i = 0; i < typed.size(); ++i) {
            if (asKind[i]) continue;
            const bool beforeNumber = i + 1 < typed.size() && Numeric(typed[i + 1]);
            if (beforeNumber && HouseMarker(typed[i])) continue;
            rest.push_back(typed[i]);
        }
        if (!rest.empty()) AddHouseReadings(out, rest, kinds);
    }
    return out;
}

}  // namespace tarvelin::search
