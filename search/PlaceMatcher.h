#pragma once

// Finds the places that typed text names: by their name ("Hauptbahnhof",
// "Фрау Марта"), by their kind in Russian, English or German ("аптека",
// "Apotheke", "pharmacy": every pharmacy), or by both ("школа 5", "кафе
// Ромашка"), folded, read and with one typo in a long word as the address
// matcher takes them (search/FoldedText.h, search/EntryReadings.h,
// search/WordMatch.h): "Bäckerei Müller" as "baeckerei mueller" too, a
// Cyrillic name typed in Latin letters ranked below one typed in its own.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/PlaceLayer.h"
#include "search/WordAssignment.h"
#include "search/WordIndex.h"
#include "search/WordMatch.h"

namespace tarvelin::search {

struct PlaceMatch {
    size_t place;   // in the places layer
    WordFit words;  // how the typed words matched the place's name and kind
};

class PlaceMatcher {
  public:
    // Folds and indexes the places' names and the kinds' words once; keeps
    // no reference to the layer.
    explicit PlaceMatcher(const PlaceLayer& places);

    // The best matches, at most `limit`, best first; empty for a miss or
    // text without a word. Every typed word must stand for a word of the
    // place's name or of its kind's words. Ranking: fewer words matched by
    // a typo, then fewer matched only by their beginning, then fewer words
    // of the name left untyped (none for a kind typed alone); then the place
    // nearer to (middleX, middleY), map units; then the layer's order.
    std::vector<PlaceMatch> Find(const QString& typed, double middleX, double middleY,
                                 size_t limit = kDefaultLimit) const;

    static constexpr size_t kDefaultLimit = 10;

  private:
    struct IndexedPlace {
        float x, y;
        int kind;
        uint32_t firstWord;  // in names_
        uint32_t wordCount;
    };
    // A run of typed words that reads as one of a kind's words.
    struct KindReading {
        int kind;
        size_t from, to;  // the typed words [from, to)
        WordFit words;
    };

    std::vector<KindReading> KindReadings(const std::vector<std::string>& typed) const;
    // How the typed words (by their matches) fit the place's name; the
    // kind's words are not among the name's.
    std::optional<WordFit> NameFit(const IndexedPlace& place,
                                   const std::vector<const std::vector<WordMatch>*>& typed) const;

    std::vector<IndexedPlace> places_;
    // The words of the places' names, by place.
    WordIndex names_;
    // Per kind: the folded words of each of its names, and its places.
    std::vector<std::vector<std::vector<std::string>>> kindPhrases_;
    std::vector<std::vector<uint32_t>> placesOfKind_;
};

}  // namespace tarvelin::search
