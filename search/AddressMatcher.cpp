/*
 * Finds the streets and houses that best match a typed address. The constructor folds street names
 * and kinds into one word index and packs the house numbers into flat arrays, which streets can
 * share through house lists. Find splits the typed text into several readings, collects candidate
 * streets for each from its rarest word, and scores them word by word. Ranks from all readings
 * compete in one bounded list, which is turned into matches at the end. Lookups rely on the arrays
 * that the constructor fills in step with each other, so their order of filling matters.
 */
#include "search/AddressMatcher.h"

#include <algorithm>
#include <cassert>
#include <compare>
#include <deque>
#include <unordered_map>

#include "platform/NameText.h"
#include "search/BestRanks.h"
#include "search/EntryReadings.h"
#include "search/FoldedText.h"
#include "search/QueryReadings.h"
#include "search/StreetKinds.h"
#include "search/WordAssignment.h"
#include "search/WordMatch.h"

namespace tarvelin::search {
namespace {

// A street's words beyond this many are not matched; names are far shorter.
constexpr size_t kMostEntryWords = kMostPairedEntryWords - 1;

// The words of a folded street entry: its name, and its kind, the word after
// the last blank, where the entry shows one.
struct EntryWords {
    std::vector<std::string> name, kind;
};

// Without a blank the whole entry is the name. With one, the part after the last blank never
// counts as name here; it becomes the kind if `showsKind` is set and is dropped otherwise.
EntryWords WordsOf(const std::string& folded, bool showsKind) {
    // An entry reads name, blank, kind; the kind follows the last blank.
    const size_t blank = folded.rfind(' ');
    EntryWords w{FoldedWords(folded.substr(0, blank)), {}};
    if (blank != std::string::npos && showsKind) w.kind = FoldedWords(folded.substr(blank + 1));
    // A kind is a single word. If the last part folds into several, they are put back at the end
    // of the name and the entry has no kind.
    if (w.kind.size() > 1) {
        w.name.insert(w.name.end(), w.kind.begin(), w.kind.end());
        w.kind.clear();
    }
    // Find gives each street one slot more than its name has words, for the kind, so this limit
    // keeps the slots within kMostPairedEntryWords.
    if (w.name.size() > kMostEntryWords) w.name.resize(kMostEntryWords);
    return w;
}

}  // namespace

struct AddressMatcher::HouseHit {
    HouseMatch match;
    uint32_t index;
    // Compares members in their declared order, match before index. HouseHits sorts by this, so
    // swapping the members would change which houses come first.
    auto operator<=>(const HouseHit&) const = default;
};

uint32_t AddressMatcher::AddHouseList(const std::vector<std::string>& houses) {
    // keyStarts_ and houseStarts_ each gain one entry per house, so a single position finds both
    // the matching key and the text to show. The list itself stores only its first position and
    // its count.
    const auto list = static_cast<uint32_t>(houseLists_.size());
    houseLists_.push_back(
        {static_cast<uint32_t>(keyStarts_.size()), static_cast<uint32_t>(houses.size())});
    for (const auto& h : houses) {
        keyStarts_.push_back(static_cast<uint32_t>(keyText_.size()));
        AppendHouseKey(keyText_, h, encoding_);
        houseStarts_.push_back(static_cast<uint32_t>(houseText_.size()));
        houseText_ += h;
    }
    return list;
}

std::string_view AddressMatcher::HouseEntry(size_t key) const {
    // houseStarts_ has no closing entry, unlike keyStarts_, so the last house ends where the text
    // does.
    const size_t end = key + 1 < houseStarts_.size() ? houseStarts_[key + 1] : houseText_.size();
    return std::string_view(houseText_).substr(houseStarts_[key], end - houseStarts_[key]);
}

std::string AddressMatcher::HouseAt(size_t street, size_t h) const {
    // `h` counts within the street's own list; adding firstKey turns it into a position among all
    // houses.
    return std::string(HouseEntry(houseLists_[indexed_[street].houseList].firstKey + h));
}

// Moves each street out of the vector, which works because the constructor below asks for each
// index just once.
AddressMatcher::AddressMatcher(std::vector<StreetWithHouses> streets, const MapNaming& naming)
    : AddressMatcher(
          streets.size(), [&](size_t s) { return std::move(streets[s]); }, naming) {}

AddressMatcher::AddressMatcher(size_t count,
                               const std::function<StreetWithHouses(size_t)>& streetAt,
                               const MapNaming& naming)
    : encoding_(naming.Encoding) {
    WordIndexBuilder words;
    std::unordered_map<uint64_t, uint32_t> listOfKey;  // in houseLists_
    EntryReadings otherReadings;
    indexed_.reserve(count);
    streets_.reserve(count);

    for (size_t i = 0; i < count; ++i) {
        const auto s = static_cast<uint32_t>(i);
        StreetWithHouses street = streetAt(i);
        auto [name, kind] = WordsOf(FoldEntry(street.street, encoding_), naming.ShowKinds);
        // The name's words in German spelling, where it has as many of them.
        std::vector<std::string> german;
        if (const auto folded = otherReadings.GermanFold(street.street, encoding_))
            german = WordsOf(*folded, naming.ShowKinds).name;
        // German words are paired with the name's words by position, so a reading with another
        // number of words cannot be used.
        if (german.size() != name.size()) german.clear();
        uint32_t houseList = 0;
        if (!street.listKey) {
            houseList = AddHouseList(street.houses);
        } else {
            // Streets with the same key share one list, built from the houses of the first such
            // street; the houses of later ones are not looked at. Equal keys must therefore mean
            // equal houses.
            const auto [known, added] = listOfKey.try_emplace(*street.listKey, 0);
            if (added) known->second = AddHouseList(street.houses);
            houseList = known->second;
        }
        // NextWord is read before the name's words are added, since Find addresses them as
        // firstWord + j. The kind is added after them and keeps its own number.
        IndexedStreet entry{words.NextWord(), static_cast<uint32_t>(name.size()), kNoWord,
                            kUnknownKind, houseList};
        for (size_t j = 0; j < name.size(); ++j)
            words.AddWord(s, name[j], german.empty() ? std::string_view() : german[j],
                          otherReadings);
        if (!kind.empty()) {
            entry.kind = KindOfEntryWord(kind.front());
            entry.kindWord = words.AddBareWord(s, kind.front());
        }
        indexed_.push_back(entry);
        // The name, without the kind after the last blank.
        const std::string_view nameBytes =
            std::string_view(street.street).substr(0, street.street.rfind(' '));
        for (std::string& w : FoldedWords(FoldCase(NameToText(nameBytes, encoding_)))) {
            // A new word gets the current map size as its id; a known one keeps its old id, so
            // equal spellings in different streets compare as equal numbers.
            const auto [it, added] =
                spellingIds_.try_emplace(std::move(w), static_cast<uint32_t>(spellingIds_.size()));
            spellingWords_.push_back(it->second);
        }
        // Marks the end of this street's spellings, which is also the start of the next one's. It
        // is needed even for a street without words, because Find reads entries s and s + 1.
        spellingStarts_.push_back(static_cast<uint32_t>(spellingWords_.size()));
        // Moved only now: `nameBytes` is a view into this string and is used just above.
        streets_.push_back(std::move(street.street));
    }
    // Closes the last key, so that HouseHits can read the start of the following key as the end of
    // any key.
    keyStarts_.push_back(static_cast<uint32_t>(keyText_.size()));
    words_ = std::move(words).Build();
}

// The houses of a list whose number is or begins with the typed one, best first.
std::vector<AddressMatcher::HouseHit> AddressMatcher::HouseHits(const HouseList& list,
                                                                const std::string& typed) const {
    // For a typed 12, a key 12 is an exact hit, while 12a and 120 are prefix hits. Sorting then
    // puts exact hits first and keeps list order within each group.
    std::vector<HouseHit> hits;
    for (uint32_t h = 0; h < list.count; ++h) {
        const uint32_t from = keyStarts_[list.firstKey + h], to = keyStarts_[list.firstKey + h + 1];
        const std::string_view key(keyText_.data() + from, to - from);
        if (key.starts_with(typed))
            hits.push_back(
                {key.size() == typed.size() ? HouseMatch::Exact : HouseMatch::Prefix, h});
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}

std::vector<AddressMatch> AddressMatcher::Find(const QString& typed, size_t limit) const {
    const std::vector<QueryReading> readings = ReadingsOf(FoldText(typed));
    using TypedWord = WordIndex::TypedWord;
    std::deque<TypedWord> words;  // a deque: handed-out references stay valid
    // Readings often share words; each distinct text is classified once and then found again by
    // this short scan.
    const auto classified = [&](const std::string& text) -> const TypedWord& {
        for (const auto& w : words)
            if (w.text == text) return w;
        return words.emplace_back(words_.Classify(text));
    };
    for (const auto& r : readings)
        for (const auto& w : r.streetWords) classified(w);

    // The typed words as spelt, by the ids of the streets' words spelt alike;
    // those no street's name spells are unspelt everywhere.
    std::vector<uint32_t> spelt;
    // Counted apart because such a word is missing from every street. If one typed word is known
    // nowhere and another is absent from street s, s has two unspelt words.
    size_t speltNowhere = 0;
    for (const std::string& w : FoldedWords(FoldCase(typed))) {
        const auto it = spellingIds_.find(w);
        if (it == spellingIds_.end())
            ++speltNowhere;
        else
            spelt.push_back(it->second);
    }
    const auto unspelt = [&](uint32_t s) {
        const auto first = spellingWords_.begin() + spellingStarts_[s],
                   last = spellingWords_.begin() + spellingStarts_[s + 1];
        size_t missing = speltNowhere;
        for (const uint32_t w : spelt) missing += std::find(first, last, w) == last;
        // The count is capped at 255 so that it cannot wrap round to a small, better-looking
        // value.
        return static_cast<uint8_t>(std::min<size_t>(missing, UINT8_MAX));
    };

    BestRanks best(limit);
    std::vector<const TypedWord*> typedWords;
    std::vector<uint32_t> candidates;
    std::vector<WordMatch> match;
    // The hits of a house list for a number are found once per number read.
    struct HitsOfNumber {
        std::string house;
        std::vector<int> slot;  // per house list, in lists, or -1 before it is needed
        std::vector<std::vector<HouseHit>> lists;
    };
    std::deque<HitsOfNumber> hitsOfNumbers;
    for (const QueryReading& reading : readings) {
        typedWords.clear();
        // The rarest of no words would be no word at all.
        assert(!reading.streetWords.empty());
        for (const auto& w : reading.streetWords) typedWords.push_back(&classified(w));
        // Candidates come from the word with the fewest postings, which keeps the list short; a
        // street without a hit for that word is not scored in this reading.
        const auto rarest = std::min_element(
            typedWords.begin(), typedWords.end(),
            [](const TypedWord* a, const TypedWord* b) { return a->postings < b->postings; });
        candidates.clear();
        for (const uint32_t id : (*rarest)->hits) {
            const std::vector<uint32_t>& streets = words_.EntriesOf(id);
            candidates.insert(candidates.end(), streets.begin(), streets.end());
        }
        // A street can be listed under several of the word's hits. Sorting brings the repeats
        // together, as std::unique removes only neighbours.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

        for (const uint32_t s : candidates) {
            const IndexedStreet& e = indexed_[s];
            const size_t slotCount = e.wordCount + 1;
            // A table with a row per typed word and a column per name word, plus a last column for
            // the kind. With two typed words and a three-word name it has 8 cells, and typed word
            // 1 against name word 2 is cell 1 * 4 + 2 = 6. Without a kind the last column stays
            // None.
            match.assign(typedWords.size() * slotCount, WordMatch::None);
            for (size_t i = 0; i < typedWords.size(); ++i) {
                const auto& m = typedWords[i]->match;
                for (uint32_t j = 0; j < e.wordCount; ++j)
                    match[i * slotCount + j] = words_.BestReading(m, e.firstWord + j);
                if (e.kindWord != kNoWord) match[i * slotCount + e.wordCount] = m[e.kindWord];
            }
            const auto fit = BestWordFit(match, typedWords.size(), slotCount);
            if (!fit) continue;
            // Starts with the most favourable values still open: an exact house, nothing unspelt,
            // house index 0. If even this is not admitted, the costlier steps below can be
            // skipped.
            Rank rank{*fit,
                      AgreementOf(e.kind, reading.kinds),
                      reading.house.empty() ? HouseMatch::StreetAlone : HouseMatch::Exact,
                      0,
                      s,
                      0};
            // Spelling only orders what could enter spelt best: most streets never get this far.
            if (!best.Admits(rank)) continue;
            rank.unspelt = unspelt(s);
            if (!best.Admits(rank)) continue;
            if (reading.house.empty()) {
                best.Offer(rank);
                continue;
            }
            // Streets that share a house list, and readings with the same number, reuse the hits;
            // a list is searched when a street first needs it.
            auto number = std::find_if(hitsOfNumbers.begin(), hitsOfNumbers.end(),
                                       [&](const auto& n) { return n.house == reading.house; });
            if (number == hitsOfNumbers.end()) {
                hitsOfNumbers.push_back(
                    {reading.house, std::vector<int>(houseLists_.size(), -1), {}});
                number = std::prev(hitsOfNumbers.end());
            }
            int& slot = number->slot[e.houseList];
            if (slot < 0) {
                slot = static_cast<int>(number->lists.size());
                number->lists.push_back(HouseHits(houseLists_[e.houseList], reading.house));
            }
            // In rank order: the first that cannot enter ends the street.
            for (const HouseHit& hit : number->lists[static_cast<size_t>(slot)]) {
                // The provisional house values give way to those of the actual hit before the rank
                // is offered.
                rank.house = hit.match;
                rank.houseIndex = hit.index;
                if (!best.Admits(rank)) break;
                best.Offer(rank);
            }
        }
    }

    std::vector<AddressMatch> out;
    for (const Rank& r : best.ranks()) {
        if (r.house == HouseMatch::StreetAlone)
            out.push_back({r.street, kNoHouse, streets_[r.street], {}, r.words});
        else
            out.push_back({r.street, r.houseIndex, streets_[r.street],
                           HouseAt(r.street, r.houseIndex), r.words});
    }
    // A street typed alone: its houses follow, for a pick without typing on.
    if (!out.empty() && out.front().houseIndex == kNoHouse) {
        // Only the best match is expanded. Its houses follow the ranked matches in list order
        // until `limit` is reached: with a limit of 10 and three matches, up to seven are added.
        const size_t s = out.front().streetIndex;
        for (size_t h = 0; h < HouseCount(s) && out.size() < limit; ++h) {
            // Another reading may have put one of these houses in the list already; it is not
            // repeated.
            const bool listed = std::any_of(out.begin(), out.end(), [&](const AddressMatch& m) {
                return m.streetIndex == s && m.houseIndex == h;
            });
            if (!listed) out.push_back({s, h, streets_[s], HouseAt(s, h), out.front().words});
        }
    }
    return out;
}

}  // namespace tarvelin::search
