#pragma once

// The words of a list's entries (the streets' names, the places' names),
// folded, with their other readings (search/EntryReadings.h), indexed for
// typed words: every word once in a dictionary with the entries that hold
// it, in byte order for words typed by their beginning and by length for
// those typed with a typo. The address and the place matchers read typed
// text through it alike.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/EntryReadings.h"
#include "search/WordMatch.h"

namespace tarvelin::search {

class WordIndex {
  public:
    // How one typed word matches each dictionary word, and which ones it matches.
    struct TypedWord {
        std::string text;
        std::vector<WordMatch> match;  // by dictionary id
        std::vector<uint32_t> hits;    // dictionary ids it matches
        size_t postings = 0;           // entries behind the hits, counted with repeats
    };

    // How `typed` (folded, not empty) matches the dictionary: exactly, by
    // its beginning, or by a typo (search/WordMatch.h's rule).
    TypedWord Classify(const std::string& typed) const;

    // The best match of a typed word (TypedWord::match) among the readings
    // of the entries' word `word`; one through another script ranks below.
    WordMatch BestReading(const std::vector<WordMatch>& match, uint32_t word) const {
        WordMatch best = WordMatch::None;
        for (uint32_t r = wordReadings_[word]; r < wordReadings_[word + 1]; ++r) {
            const WordMatch m = match[readings_[r].word];
            best = std::min(best, readings_[r].across ? Across(m) : m);
        }
        return best;
    }

    // The entries holding dictionary word `id`, in increasing order.
    const std::vector<uint32_t>& EntriesOf(uint32_t id) const { return postings_[id]; }

  private:
    friend class WordIndexBuilder;

    // A way to read an entry's word: a dictionary word, and whether it is
    // the word in another script.
    struct Reading {
        uint32_t word;
        bool across;
    };

    // Per word of the entries, where its readings begin in readings_ (its
    // own fold first); one more at the end.
    std::vector<uint32_t> wordReadings_ = {0};
    std::vector<Reading> readings_;
    std::vector<std::string> dictionary_;          // every word read, once
    std::vector<std::vector<uint32_t>> postings_;  // per dictionary word, the entries holding it
    std::vector<uint32_t> alphabetical_;           // dictionary ids in byte order of their words
    std::vector<std::vector<uint32_t>> byLength_;  // dictionary ids by their words' characters
};

// Builds a WordIndex entry by entry, entries numbered from 0 up in the order
// their words are added.
class WordIndexBuilder {
  public:
    // Adds the next word of entry `entry` with its readings: its fold, its
    // German spelling (empty for none), and the Latin readings `others`
    // gives its fold. Returns the word's number: from 0, in the order added.
    uint32_t AddWord(uint32_t entry, const std::string& folded, std::string_view german,
                     EntryReadings& others);
    // The number the next word added gets.
    uint32_t NextWord() const { return static_cast<uint32_t>(index_.wordReadings_.size() - 1); }
    // The dictionary id of a word of entry `entry` read only as it is, which
    // no word number stands for (a street's kind).
    uint32_t AddBareWord(uint32_t entry, const std::string& folded);

    // The index of every word added.
    WordIndex Build() &&;

  private:
    uint32_t DictionaryId(uint32_t entry, const std::string& word);

    WordIndex index_;
    std::unordered_map<std::string, uint32_t> ids_;  // of the dictionary's words
};

}  // namespace tarvelin::search
