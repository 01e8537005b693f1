#include "search/WordMatch.h"

#include <algorithm>

#include "model/Utf8.h"

namespace tarvelin::search {
namespace {

// The bytes of the character that begins at s[i].
size_t CharAt(std::string_view s, size_t i) {
    return i < s.size()
               ? std::min(utf8::SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i)
               : 0;
}

}  // namespace

bool OneEditApart(std::string_view a, std::string_view b) {
    size_t na = utf8::CodePointCount(a), nb = utf8::CodePointCount(b);
    if (na > nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb - na > 1) return false;
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Back to the start of the character the texts part in.
    while (i > 0 && i < a.size() && utf8::Continues(static_cast<unsigned char>(a[i]))) --i;
    const size_t ca = CharAt(a, i), cb = CharAt(b, i);
    if (na < nb) return a.substr(i) == b.substr(i + cb);
    if (i == a.size()) return false;
    if (a.substr(i + ca) == b.substr(i + cb)) return true;
    // Two neighbours swapped: a's next two characters are b's the other way round.
    const size_t ca2 = CharAt(a, i + ca), cb2 = CharAt(b, i + cb);
    return ca2 > 0 && ca == cb2 && cb == ca2 && a.substr(i, ca) == b.substr(i + cb, cb2) &&
           a.substr(i + ca, ca2) == b.substr(i, cb) &&
           a.substr(i + ca + ca2) == b.substr(i + cb + cb2);
}

WordMatch MatchWord(std::string_view typed, std::string_view word) {
    if (typed == word) return WordMatch::Exact;
    if (typed.size() < word.size() && word.starts_with(typed)) return WordMatch::Prefix;
    if (utf8::CodePointCount(word) >= kShortestWordWithTypo && OneEditApart(typed, word))
        return WordMatch::Typo;
    return WordMatch::None;
}

}  // namespace tarvelin::search
