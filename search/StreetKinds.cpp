/*
 * Looks up kinds of way by folded word. One list of spellings yields two tables, built together on
 * first use: one takes full words only, for entries, the other takes full words and abbreviations,
 * for typed text. Both give the same ids, which is what lets AgreementOf compare an entry's kind
 * with the typed ones.
 */
#include "search/StreetKinds.h"

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "search/FoldedText.h"

namespace tarvelin::search {
namespace {

struct KindSpelling {
    const char* word;  // UTF-8, lower case, as the entries end
    std::initializer_list<const char*> abbreviations;
};

// An abbreviation under two kinds means the first one first. The map labels
// a drive "пр.", which people also type for a prospect.
const KindSpelling kSpellings[] = {
    {"улица", {"ул"}},
    {"переулок", {"пер"}},
    {"проспект", {"пр-т", "пр-кт", "пр", "просп"}},
    {"площадь", {"пл"}},
    {"бульвар", {"б-р", "бул"}},
    {"шоссе", {"ш"}},
    {"набережная", {"наб"}},
    {"проезд", {"пр-д", "пр"}},
    {"тупик", {"туп"}},
    {"аллея", {"ал"}},
    {"линия", {"лин"}},
    {"дорога", {"дор"}},
    {"тракт", {"тр"}},
    {"спуск", {"сп"}},
    {"вал", {}},
    {"просека", {"прос"}},
    {"просек", {"прос"}},
    {"мост", {}},
    {"путепровод", {"путепр"}},
    {"эстакада", {"эст"}},
    {"кольцо", {}},
    {"въезд", {}},
    {"разъезд", {}},
    {"заезд", {}},
    {"магистраль", {"маг"}},
    {"сквер", {}},
};

struct KindTable {
    std::unordered_map<std::string, KindId> entryWords;
    std::unordered_map<std::string, std::vector<KindId>> typedWords;
};

std::string Folded(const char* utf8) { return FoldText(QString::fromUtf8(utf8)); }

// A kind's id is its position in kSpellings, so reordering the list renumbers the kinds and also
// changes which meaning of a shared abbreviation comes first. "пр" stands under проспект (2) and
// проезд (7) and so gets {2, 7}.
KindTable MakeKindTable() {
    KindTable table;
    KindId id = 0;
    for (const KindSpelling& s : kSpellings) {
        table.entryWords.emplace(Folded(s.word), id);
        table.typedWords[Folded(s.word)].push_back(id);
        for (const char* a : s.abbreviations) table.typedWords[Folded(a)].push_back(id);
        ++id;
    }
    return table;
}

// The table is never changed once built, so references into it stay good while the program runs.
const KindTable& Kinds() {
    static const KindTable table = MakeKindTable();
    return table;
}

}  // namespace

KindId KindOfEntryWord(std::string_view folded) {
    const auto& words = Kinds().entryWords;
    const auto it = words.find(std::string(folded));
    return it == words.end() ? kUnknownKind : it->second;
}

const std::vector<KindId>& KindsTypedAs(std::string_view folded) {
    // One shared empty list, so that a miss can return a reference too.
    static const std::vector<KindId> none;
    const auto& words = Kinds().typedWords;
    const auto it = words.find(std::string(folded));
    return it == words.end() ? none : it->second;
}

// With "пр" typed as {2, 7}, an entry of kind 2 is Same, one of kind 7 is Near and one of kind 0
// is Other.
KindAgreement AgreementOf(KindId entryKind, const std::vector<std::vector<KindId>>& typed) {
    if (typed.empty()) return KindAgreement::Same;
    KindAgreement best = KindAgreement::Other;
    for (const auto& kinds : typed) {
        const auto it = std::find(kinds.begin(), kinds.end(), entryKind);
        if (it == kinds.end() || entryKind == kUnknownKind) continue;
        if (it == kinds.begin()) return KindAgreement::Same;
        // Near does not end the search, since a later typed word may still mean the entry's kind
        // first.
        best = KindAgreement::Near;
    }
    return best;
}

}  // namespace tarvelin::search
