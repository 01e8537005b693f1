#include "search/WordMatch.h"

namespace search {

bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    if (a.size() < b.size()) return a.substr(i) == b.substr(i + 1);
    if (i == a.size()) return false;
    if (a.substr(i + 1) == b.substr(i + 1)) return true;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
}

WordMatch MatchWord(std::string_view typed, std::string_view word) {
    if (typed == word) return WordMatch::Exact;
    if (typed.size() < word.size() && word.starts_with(typed)) return WordMatch::Prefix;
    if (word.size() >= kShortestWordWithTypo && OneEditApart(typed, word)) return WordMatch::Typo;
    return WordMatch::None;
}

}  // namespace search
