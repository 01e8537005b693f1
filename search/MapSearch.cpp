#include "search/MapSearch.h"

namespace tarvelin::search {
namespace {

// The tier of a match: addresses typed whole, places typed whole, addresses
// typed in part (a word by its beginning, or words of the name left out),
// places so, then those with a typo.
int Tier(const WordFit& words, bool place) {
    const int typed = words.typos > 0 ? 2 : words.prefixes > 0 || words.untyped > 0 ? 1 : 0;
    return 2 * typed + (place ? 1 : 0);
}

}  // namespace

std::vector<SearchMatch> MergeMatches(const std::vector<AddressMatch>& addresses,
                                      const std::vector<PlaceMatch>& places, size_t limit) {
    std::vector<SearchMatch> out;
    size_t a = 0, p = 0;
    // Each list keeps its own order; a place goes first only from a better tier.
    while (out.size() < limit && (a < addresses.size() || p < places.size())) {
        const bool placeFirst =
            p < places.size() && (a == addresses.size() ||
                                  Tier(places[p].words, true) < Tier(addresses[a].words, false));
        if (placeFirst) {
            out.push_back({std::nullopt, places[p].place, places[p].words});
            ++p;
        } else {
            out.push_back({addresses[a], kNoPlace, addresses[a].words});
            ++a;
        }
    }
    return out;
}

std::vector<SearchMatch> FindInMap(const MapLists& lists, const QString& typed, double middleX,
                                   double middleY, size_t limit) {
    const std::vector<AddressMatch> addresses =
        lists.matcher ? lists.matcher->Find(typed, limit) : std::vector<AddressMatch>{};
    const std::vector<PlaceMatch> places = lists.places
                                               ? lists.places->Find(typed, middleX, middleY, limit)
                                               : std::vector<PlaceMatch>{};
    return MergeMatches(addresses, places, limit);
}

}  // namespace tarvelin::search
