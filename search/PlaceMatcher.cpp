/*
 * Indexes the words of the places' names and the phrases of their kinds once, then answers typed
 * text from them. Find matches each typed word against the name index, tries the whole text as a
 * name, and then tries each run of words that KindReadings takes for a kind, with the remaining
 * words as the name. NameFit judges a name in both cases. A place reached in several ways keeps
 * its best fit, and fit, distance and layer order then rank the places.
 */
#include "search/PlaceMatcher.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "search/EntryReadings.h"
#include "search/FoldedText.h"

namespace tarvelin::search {
namespace {

// Text pasted into the box can be long; what names a place is not.
constexpr size_t kMostTypedWords = 8;
// A name's words beyond this many are not matched.
constexpr size_t kMostNameWords = kMostPairedEntryWords - 1;

// Joins the fits of two separate parts of the typed text, the kind's words and the name's. The
// additions yield int, hence the casts back.
WordFit Sum(WordFit a, WordFit b) {
    return {static_cast<uint8_t>(a.across + b.across), static_cast<uint8_t>(a.typos + b.typos),
            static_cast<uint8_t>(a.prefixes + b.prefixes),
            static_cast<uint8_t>(a.untyped + b.untyped)};
}

void Count(WordMatch m, WordFit& fit) {
    fit.across += IsAcross(m);
    fit.typos += IsTypo(m);
    fit.prefixes += IsPrefix(m);
}

}  // namespace

PlaceMatcher::PlaceMatcher(const PlaceLayer& places) {
    WordIndexBuilder names;
    const NameEncoding encoding = places.Layer.NamesEncoding;
    EntryReadings otherReadings;
    const auto kinds = PlaceKinds();
    placesOfKind_.resize(kinds.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const auto p = static_cast<uint32_t>(i);
        const TMyPoint at = places.At(i);
        const std::string_view bytes = places.Layer.NameOf(i);
        std::vector<std::string> words = FoldedWords(FoldEntry(bytes, encoding));
        if (words.size() > kMostNameWords) words.resize(kMostNameWords);
        // The name's words in German spelling, where it has as many of them.
        std::vector<std::string> german;
        if (const auto folded = otherReadings.GermanFold(bytes, encoding))
            german = FoldedWords(*folded);
        // The two spellings are paired word by word below, so a German reading that splits into
        // another number of words is dropped whole.
        if (german.size() != words.size()) german.clear();
        // NextWord is read before the name's words are added, so it is the number of the first of
        // them; NameFit reaches the others by counting on from it.
        places_.push_back(
            {at.X, at.Y, places.KindOf(i), names.NextWord(), static_cast<uint32_t>(words.size())});
        for (size_t j = 0; j < words.size(); ++j)
            names.AddWord(p, words[j], german.empty() ? std::string_view() : german[j],
                          otherReadings);
        // A place of unknown kind is in no kind's list and can be found by its name alone.
        if (places_.back().kind != kUnknownPlaceKind)
            placesOfKind_[static_cast<size_t>(places_.back().kind)].push_back(p);
    }
    names_ = std::move(names).Build();

    // Only kinds some place has are read for.
    kindPhrases_.resize(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (placesOfKind_[k].empty()) continue;
        const auto add = [&](const char* utf8) {
            std::vector<std::string> words = FoldedWords(FoldText(QString::fromUtf8(utf8)));
            if (!words.empty()) kindPhrases_[k].push_back(std::move(words));
        };
        for (const char* word : kinds[k].words) add(word);
        for (const char* word : kinds[k].alsoTyped) add(word);
    }
}

std::vector<PlaceMatcher::KindReading> PlaceMatcher::KindReadings(
    const std::vector<std::string>& typed) const {
    std::vector<KindReading> readings;
    const size_t n = typed.size();
    for (size_t k = 0; k < kindPhrases_.size(); ++k)
        for (const std::vector<std::string>& phrase : kindPhrases_[k])
            for (size_t from = 0; from < n; ++from) {
                // A phrase begun in the last typed words counts as one typed by its beginning.
                const size_t length = std::min(phrase.size(), n - from);
                WordFit fit;
                bool read = true;
                for (size_t j = 0; j < length && read; ++j) {
                    const WordMatch m = MatchWord(typed[from + j], phrase[j]);
                    read = m != WordMatch::None;
                    Count(m, fit);
                }
                if (!read) continue;
                if (length < phrase.size()) ++fit.prefixes;
                const KindReading reading{static_cast<int>(k), from, from + length, fit};
                // Several phrases of one kind may read the same run of words; one reading with the
                // lowest fit is kept, so that Find walks the kind's places once for that run.
                const auto same =
                    std::find_if(readings.begin(), readings.end(), [&](const auto& r) {
                        return r.kind == reading.kind && r.from == from && r.to == reading.to;
                    });
                if (same == readings.end())
                    readings.push_back(reading);
                else if (fit < same->words)
                    same->words = fit;
            }
    return readings;
}

std::optional<WordFit> PlaceMatcher::NameFit(
    const IndexedPlace& place, const std::vector<const std::vector<WordMatch>*>& typed) const {
    if (place.wordCount == 0) return std::nullopt;
    // The last slot, a kind word the name lacks, matches nothing.
    const size_t slotCount = place.wordCount + 1;
    // One row per typed word, one column per slot. Two typed words and a name of three make 2 * 4
    // = 8 cells, and the second typed word against the third name word is cell 1 * 4 + 2 = 6.
    // Column 3 of each row stays None.
    std::vector<WordMatch> match(typed.size() * slotCount, WordMatch::None);
    for (size_t i = 0; i < typed.size(); ++i)
        for (uint32_t j = 0; j < place.wordCount; ++j)
            match[i * slotCount + j] = names_.BestReading(*typed[i], place.firstWord + j);
    return BestWordFit(match, typed.size(), slotCount);
}

std::vector<PlaceMatch> PlaceMatcher::Find(const QString& text, double middleX, double middleY,
                                           size_t limit) const {
    const std::vector<std::string> typed = FoldedWords(FoldText(text));
    // Text without words must stop here, since the search for the rarest word below reads
    // matches[0].
    if (typed.empty() || typed.size() > kMostTypedWords || limit == 0) return {};
    std::vector<WordIndex::TypedWord> matches;
    matches.reserve(typed.size());
    for (const std::string& w : typed) matches.push_back(names_.Classify(w));

    // The best way each place was found so far.
    std::unordered_map<uint32_t, WordFit> found;
    // Keeps the lower fit when a place is offered again, so the order in which the ways are tried
    // does not matter.
    const auto offer = [&](uint32_t p, WordFit words) {
        const auto [it, added] = found.try_emplace(p, words);
        if (!added && words < it->second) it->second = words;
    };

    // The whole text as a name: the places that hold the rarest typed word.
    std::vector<const std::vector<WordMatch>*> all;
    // Every typed word has to fit the name, so a matching place is among those of any one typed
    // word; the word with the fewest postings gives the fewest places to check.
    size_t rarest = 0;
    for (size_t i = 0; i < matches.size(); ++i) {
        all.push_back(&matches[i].match);
        if (matches[i].postings < matches[rarest].postings) rarest = i;
    }
    for (const uint32_t id : matches[rarest].hits)
        for (const uint32_t p : names_.EntriesOf(id))
            if (const auto fit = NameFit(places_[p], all)) offer(p, *fit);

    // Some words as a kind, the rest as its name.
    for (const KindReading& r : KindReadings(typed)) {
        // For "школа 5" with the first word read as a kind, rest holds only the matches of "5",
        // and just the places of that kind are checked for it. When the kind takes all the words,
        // rest is empty and every place of the kind is offered.
        std::vector<const std::vector<WordMatch>*> rest;
        for (size_t i = 0; i < matches.size(); ++i)
            if (i < r.from || i >= r.to) rest.push_back(&matches[i].match);
        for (const uint32_t p : placesOfKind_[static_cast<size_t>(r.kind)]) {
            if (rest.empty())
                offer(p, r.words);
            else if (const auto fit = NameFit(places_[p], rest))
                offer(p, Sum(r.words, *fit));
        }
    }

    // The squared distance orders places as the distance itself would, without a root. The place
    // number comes last in the key and makes it unique, so the result does not depend on the order
    // in which the hash map is walked.
    struct Ranked {
        WordFit words;
        double distance;  // squared
        uint32_t place;
        auto Key() const { return std::tuple(words, distance, place); }
    };
    std::vector<Ranked> ranked;
    ranked.reserve(found.size());
    for (const auto& [p, words] : found) {
        const double dx = places_[p].x - middleX, dy = places_[p].y - middleY;
        ranked.push_back({words, dx * dx + dy * dy, p});
    }
    // Only the first `kept` places need to be in order; the others are left unsorted and are not
    // returned.
    const size_t kept = std::min(limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept),
                      ranked.end(),
                      [](const Ranked& a, const Ranked& b) { return a.Key() < b.Key(); });
    std::vector<PlaceMatch> out;
    for (size_t i = 0; i < kept; ++i) out.push_back({ranked[i].place, ranked[i].words});
    return out;
}

}  // namespace tarvelin::search
