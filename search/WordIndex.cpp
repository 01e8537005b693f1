/*
 * Builds the word dictionary and classifies typed words against it. The builder gives each
 * distinct word an id on first sight and records the entries holding it; Build then derives the
 * byte order and the length groups, which Classify needs for its prefix and typo passes. Ids index
 * the dictionary, the postings and a typed word's match list alike.
 */
#include "search/WordIndex.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "model/Utf8.h"

namespace tarvelin::search {

WordIndex::TypedWord WordIndex::Classify(const std::string& typed) const {
    // An empty word would begin every word of the dictionary.
    assert(!typed.empty());
    TypedWord w{typed, std::vector<WordMatch>(dictionary_.size(), WordMatch::None), {}, 0};
    // A smaller WordMatch is a better one. A word found by both passes enters hits once and keeps
    // its better match, whichever pass came first.
    const auto mark = [&](uint32_t id, WordMatch m) {
        if (w.match[id] == WordMatch::None) w.hits.push_back(id);
        if (m < w.match[id]) w.match[id] = m;
    };
    // Words equal to the typed one or beginning with it sit together in byte order.
    auto it =
        std::lower_bound(alphabetical_.begin(), alphabetical_.end(), typed,
                         [&](uint32_t id, const std::string& t) { return dictionary_[id] < t; });
    for (; it != alphabetical_.end() && dictionary_[*it].starts_with(typed); ++it)
        mark(*it, dictionary_[*it].size() == typed.size() ? WordMatch::Exact : WordMatch::Prefix);
    // One edit changes the length by one at most, and shorter words take no
    // typo. MatchWord's rule, spelt out here: calling it for each word of
    // these lengths costs every keystroke a few per cent.
    const size_t length = utf8::CodePointCount(typed);
    // The larger of length - 1 and kShortestWordWithTypo, written so that the unsigned subtraction
    // cannot wrap. A typed word of 7 characters looks at lengths 6 to 8, or from the shortest
    // allowed if that is more than 6.
    const size_t from = std::max(length, kShortestWordWithTypo + 1) - 1;
    for (size_t n = from; n <= length + 1 && n < byLength_.size(); ++n)
        for (const uint32_t id : byLength_[n])
            if (OneEditApart(typed, dictionary_[id])) mark(id, WordMatch::Typo);
    for (const uint32_t id : w.hits) w.postings += postings_[id].size();
    return w;
}

uint32_t WordIndexBuilder::DictionaryId(uint32_t entry, const std::string& word) {
    const auto [it, added] =
        ids_.try_emplace(word, static_cast<uint32_t>(index_.dictionary_.size()));
    if (added) {
        index_.dictionary_.push_back(word);
        index_.postings_.emplace_back();
    }
    auto& entries = index_.postings_[it->second];
    // Looking at the last entry alone is enough to avoid repeats because entries arrive in
    // increasing order; that order also keeps the postings sorted.
    if (entries.empty() || entries.back() != entry) entries.push_back(entry);
    return it->second;
}

uint32_t WordIndexBuilder::AddWord(uint32_t entry, const std::string& folded,
                                   std::string_view german, EntryReadings& others) {
    auto& readings = index_.readings_;
    const size_t first = readings.size();
    const auto add = [&](const std::string& reading, bool across) {
        const uint32_t id = DictionaryId(entry, reading);
        // The first reading added wins: a Latin reading equal to the fold or the German spelling
        // is dropped, and the word keeps its place as not across.
        if (std::none_of(readings.begin() + static_cast<std::ptrdiff_t>(first), readings.end(),
                         [&](const WordIndex::Reading& r) { return r.word == id; }))
            readings.push_back({id, across});
    };
    add(folded, false);
    if (!german.empty()) add(std::string(german), false);
    for (const std::string& latin : others.LatinReadings(folded)) add(latin, true);
    // Taken before the push below, which moves NextWord on. If the first word has 3 readings, it
    // gets number 0 and wordReadings_ becomes {0, 3}.
    const uint32_t word = NextWord();
    index_.wordReadings_.push_back(static_cast<uint32_t>(readings.size()));
    return word;
}

uint32_t WordIndexBuilder::AddBareWord(uint32_t entry, const std::string& folded) {
    // No Reading is added, so BestReading never sees this word; its match is found under the
    // returned id.
    return DictionaryId(entry, folded);
}

WordIndex WordIndexBuilder::Build() && {
    WordIndex& index = index_;
    index.alphabetical_.resize(index.dictionary_.size());
    std::iota(index.alphabetical_.begin(), index.alphabetical_.end(), uint32_t{0});
    // Must be the same byte order that Classify's binary search compares by.
    std::sort(index.alphabetical_.begin(), index.alphabetical_.end(),
              [&](uint32_t a, uint32_t b) { return index.dictionary_[a] < index.dictionary_[b]; });
    for (uint32_t id = 0; id < index.dictionary_.size(); ++id) {
        const size_t n = utf8::CodePointCount(index.dictionary_[id]);
        if (index.byLength_.size() <= n) index.byLength_.resize(n + 1);
        index.byLength_[n].push_back(id);
    }
    ids_.clear();
    // The index is moved out, which leaves the builder spent.
    return std::move(index_);
}

}  // namespace tarvelin::search
