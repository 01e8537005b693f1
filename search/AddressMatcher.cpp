#include "search/AddressMatcher.h"

#include <algorithm>
#include <compare>
#include <deque>
#include <unordered_map>

#include "search/FoldedText.h"
#include "search/QueryReadings.h"
#include "search/StreetKinds.h"
#include "search/WordMatch.h"

namespace search {
namespace {

// A street's words beyond this many are not matched; names are far shorter.
constexpr size_t kMostEntryWords = 63;

enum class HouseMatch : uint8_t { StreetAlone, Exact, Prefix };

// Lower is better, member by member in this order.
struct Rank {
    uint8_t typos = 0;
    uint8_t prefixes = 0;
    uint8_t untyped = 0;  // words of the street's name the text left out
    KindAgreement kind = KindAgreement::Same;
    HouseMatch house = HouseMatch::StreetAlone;
    uint32_t street = 0;
    uint32_t houseIndex = 0;  // 0 for the street alone

    auto operator<=>(const Rank&) const = default;
    bool SameEntries(const Rank& o) const {
        return street == o.street && houseIndex == o.houseIndex &&
               (house == HouseMatch::StreetAlone) == (o.house == HouseMatch::StreetAlone);
    }
};

// The best `limit` ranks of distinct entries, best first. A pair of entries
// that several readings find keeps its best rank.
class BestRanks {
  public:
    explicit BestRanks(size_t limit) : limit_(limit) {}

    // Whether a rank could still enter: false lets a caller skip the work.
    bool Admits(const Rank& r) const {
        return limit_ > 0 && (ranks_.size() < limit_ || r < ranks_.back());
    }
    void Offer(const Rank& r) {
        const auto same =
            std::find_if(ranks_.begin(), ranks_.end(), [&](const Rank& o) { return o.SameEntries(r); });
        if (same != ranks_.end()) {
            if (!(r < *same)) return;
            ranks_.erase(same);
        } else if (!Admits(r)) {
            return;
        } else if (ranks_.size() == limit_) {
            ranks_.pop_back();
        }
        ranks_.insert(std::upper_bound(ranks_.begin(), ranks_.end(), r), r);
    }
    const std::vector<Rank>& ranks() const { return ranks_; }

  private:
    size_t limit_;
    std::vector<Rank> ranks_;
};

struct Fit {
    uint8_t typos, prefixes, untyped;
    auto operator<=>(const Fit&) const = default;
};

// The best way to give every typed word its own entry word. match[i * slotCount + j]
// is how typed word i matches entry word j; the last slot is the kind word,
// which the text may name or leave out at no cost.
class Assignment {
  public:
    Assignment(const WordMatch* match, size_t typed, size_t slotCount)
        : match_(match), typed_(typed), slots_(slotCount) {}

    bool Best(Fit& out) {
        found_ = false;
        Search(0, 0, 0, 0, 0);
        out = best_;
        return found_;
    }

  private:
    void Search(size_t i, uint64_t used, int typos, int prefixes, int nameWordsTyped) {
        const Fit partial{static_cast<uint8_t>(typos), static_cast<uint8_t>(prefixes), 0};
        if (found_ && Fit{best_.typos, best_.prefixes, 0} < partial) return;
        if (i == typed_) {
            const Fit fit{partial.typos, partial.prefixes,
                          static_cast<uint8_t>(slots_ - 1 - nameWordsTyped)};
            if (!found_ || fit < best_) best_ = fit;
            found_ = true;
            return;
        }
        for (size_t j = 0; j < slots_; ++j) {
            const WordMatch m = match_[i * slots_ + j];
            if (m == WordMatch::None || (used & (uint64_t{1} << j))) continue;
            Search(i + 1, used | (uint64_t{1} << j), typos + (m == WordMatch::Typo),
                   prefixes + (m == WordMatch::Prefix), nameWordsTyped + (j + 1 < slots_));
        }
    }

    const WordMatch* match_;
    size_t typed_, slots_;
    bool found_ = false;
    Fit best_{};
};

}  // namespace

// How one typed word matches each dictionary word, and which ones it matches.
struct AddressMatcher::TypedWord {
    std::string text;
    std::vector<WordMatch> match;  // by dictionary id
    std::vector<uint32_t> hits;    // dictionary ids it matches
    size_t postings = 0;           // streets behind the hits, counted with repeats
};

AddressMatcher::AddressMatcher(std::vector<StreetWithHouses> streets)
    : streets_(std::move(streets)) {
    std::unordered_map<std::string, uint32_t> ids;
    const auto street = [&](uint32_t s, std::string word) {
        const auto [it, added] = ids.try_emplace(word, static_cast<uint32_t>(dictionary_.size()));
        if (added) {
            dictionary_.push_back(std::move(word));
            postings_.emplace_back();
        }
        auto& p = postings_[it->second];
        if (p.empty() || p.back() != s) p.push_back(s);
        return it->second;
    };
    size_t houses = 0;
    for (const auto& s : streets_) houses += s.houses.size();
    houseKeys_.reserve(houses);
    indexed_.reserve(streets_.size());

    for (size_t i = 0; i < streets_.size(); ++i) {
        const auto s = static_cast<uint32_t>(i);
        const std::string folded = FoldEntry(streets_[i].street);
        // An entry reads name, blank, kind; the kind follows the last blank.
        const size_t blank = folded.rfind(' ');
        std::vector<std::string> name = FoldedWords(folded.substr(0, blank));
        std::vector<std::string> kind;
        if (blank != std::string::npos) kind = FoldedWords(folded.substr(blank + 1));
        if (kind.size() > 1) {
            name.insert(name.end(), kind.begin(), kind.end());
            kind.clear();
        }
        if (name.size() > kMostEntryWords) name.resize(kMostEntryWords);
        IndexedStreet entry{static_cast<uint32_t>(words_.size()),
                            static_cast<uint32_t>(name.size()), kNoWord, kUnknownKind,
                            static_cast<uint32_t>(houseKeys_.size())};
        for (auto& w : name) words_.push_back(street(s, std::move(w)));
        if (!kind.empty()) {
            entry.kind = KindOfEntryWord(kind.front());
            entry.kindWord = street(s, std::move(kind.front()));
        }
        indexed_.push_back(entry);
        for (const auto& h : streets_[i].houses) houseKeys_.push_back(HouseKey(FoldEntry(h)));
    }

    alphabetical_.resize(dictionary_.size());
    for (uint32_t id = 0; id < dictionary_.size(); ++id) {
        alphabetical_[id] = id;
        const size_t n = dictionary_[id].size();
        if (byLength_.size() <= n) byLength_.resize(n + 1);
        byLength_[n].push_back(id);
    }
    std::sort(alphabetical_.begin(), alphabetical_.end(),
              [&](uint32_t a, uint32_t b) { return dictionary_[a] < dictionary_[b]; });
}

AddressMatcher::TypedWord AddressMatcher::Classify(const std::string& typed) const {
    TypedWord w{typed, std::vector<WordMatch>(dictionary_.size(), WordMatch::None), {}, 0};
    const auto mark = [&](uint32_t id, WordMatch m) {
        if (w.match[id] == WordMatch::None) w.hits.push_back(id);
        if (m < w.match[id]) w.match[id] = m;
    };
    // Words equal to the typed one or beginning with it sit together in byte order.
    auto it = std::lower_bound(alphabetical_.begin(), alphabetical_.end(), typed,
                               [&](uint32_t id, const std::string& t) { return dictionary_[id] < t; });
    for (; it != alphabetical_.end() && dictionary_[*it].starts_with(typed); ++it)
        mark(*it, dictionary_[*it].size() == typed.size() ? WordMatch::Exact : WordMatch::Prefix);
    // One edit changes the length by one at most.
    const size_t from = std::max(typed.size(), kShortestWordWithTypo + 1) - 1;
    for (size_t n = from; n <= typed.size() + 1 && n < byLength_.size(); ++n)
        for (const uint32_t id : byLength_[n])
            if (n >= kShortestWordWithTypo && OneEditApart(typed, dictionary_[id]))
                mark(id, WordMatch::Typo);
    for (const uint32_t id : w.hits) w.postings += postings_[id].size();
    return w;
}

std::vector<AddressMatch> AddressMatcher::Find(const QString& typed, size_t limit) const {
    const std::vector<QueryReading> readings = ReadingsOf(FoldTyped(typed));
    std::deque<TypedWord> words;  // a deque: handed-out references stay valid
    const auto classified = [&](const std::string& text) -> const TypedWord& {
        for (const auto& w : words)
            if (w.text == text) return w;
        return words.emplace_back(Classify(text));
    };
    for (const auto& r : readings)
        for (const auto& w : r.streetWords) classified(w);

    BestRanks best(limit);
    std::vector<const TypedWord*> typedWords;
    std::vector<uint32_t> candidates;
    std::vector<WordMatch> match;
    for (const QueryReading& reading : readings) {
        typedWords.clear();
        for (const auto& w : reading.streetWords) typedWords.push_back(&classified(w));
        const auto rarest = std::min_element(
            typedWords.begin(), typedWords.end(),
            [](const TypedWord* a, const TypedWord* b) { return a->postings < b->postings; });
        candidates.clear();
        for (const uint32_t id : (*rarest)->hits)
            candidates.insert(candidates.end(), postings_[id].begin(), postings_[id].end());
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

        for (const uint32_t s : candidates) {
            const IndexedStreet& e = indexed_[s];
            const size_t slotCount = e.wordCount + 1;
            match.assign(typedWords.size() * slotCount, WordMatch::None);
            for (size_t i = 0; i < typedWords.size(); ++i) {
                const auto& m = typedWords[i]->match;
                for (size_t j = 0; j < e.wordCount; ++j)
                    match[i * slotCount + j] = m[words_[e.firstWord + j]];
                if (e.kindWord != kNoWord) match[i * slotCount + e.wordCount] = m[e.kindWord];
            }
            Fit fit;
            if (!Assignment(match.data(), typedWords.size(), slotCount).Best(fit)) continue;
            Rank rank{fit.typos,
                      fit.prefixes,
                      fit.untyped,
                      AgreementOf(e.kind, reading.kinds),
                      reading.house.empty() ? HouseMatch::StreetAlone : HouseMatch::Exact,
                      s,
                      0};
            if (!best.Admits(rank)) continue;
            if (reading.house.empty()) {
                best.Offer(rank);
                continue;
            }
            const size_t count = streets_[s].houses.size();
            for (size_t h = 0; h < count; ++h) {
                const std::string& key = houseKeys_[e.firstHouse + h];
                if (!key.starts_with(reading.house)) continue;
                rank.house = key.size() == reading.house.size() ? HouseMatch::Exact
                                                                : HouseMatch::Prefix;
                rank.houseIndex = static_cast<uint32_t>(h);
                best.Offer(rank);
            }
        }
    }

    std::vector<AddressMatch> out;
    for (const Rank& r : best.ranks()) {
        const auto& s = streets_[r.street];
        if (r.house == HouseMatch::StreetAlone)
            out.push_back({r.street, kNoHouse, s.street, {}});
        else
            out.push_back({r.street, r.houseIndex, s.street, s.houses[r.houseIndex]});
    }
    // A street typed alone: its houses follow, for a pick without typing on.
    if (!out.empty() && out.front().houseIndex == kNoHouse) {
        const size_t s = out.front().streetIndex;
        for (size_t h = 0; h < streets_[s].houses.size() && out.size() < limit; ++h) {
            const bool listed = std::any_of(out.begin(), out.end(), [&](const AddressMatch& m) {
                return m.streetIndex == s && m.houseIndex == h;
            });
            if (!listed) out.push_back({s, h, streets_[s].street, streets_[s].houses[h]});
        }
    }
    return out;
}

}  // namespace search
