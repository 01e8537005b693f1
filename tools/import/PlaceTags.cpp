/*
 * Reduces the tags of an object to a single kind of place, the first that matches in three stages.
 * Stations come first, as they need several tags read together, then a table of single tags in
 * order of precedence, and last the platforms and stop positions. Each stage yields a kind by
 * name, which PlaceKindOf turns into the number returned. Nothing is kept between calls.
 */
#include "tools/import/PlaceTags.h"

#include <cstring>

#include "model/PlaceKinds.h"

using namespace tarvelin;

namespace osmimport {
namespace {

// One rule of the table: an object whose `key` has `value` is of `kind`. Several rules may lead to
// one kind, as pub and biergarten do to bar. A rule for any value has to stand after those for
// single values of its key, or it would hide them.
struct TagKind {
    const char* key;
    const char* value;  // null: any value
    const char* kind;
};

// In the order they are tried: a station's railway tag says more than its
// amenity, a shop's own kind more than its catch-all.
const TagKind kTagKinds[] = {
    {"railway", "halt", "halt"},
    {"railway", "tram_stop", "tram_stop"},
    {"highway", "bus_stop", "bus_stop"},
    {"amenity", "bus_station", "bus_station"},
    {"amenity", "pharmacy", "pharmacy"},
    {"healthcare", "pharmacy", "pharmacy"},
    {"amenity", "hospital", "hospital"},
    {"healthcare", "hospital", "hospital"},
    {"amenity", "clinic", "clinic"},
    {"healthcare", "clinic", "clinic"},
    {"healthcare", "centre", "clinic"},
    {"amenity", "doctors", "doctors"},
    {"healthcare", "doctor", "doctors"},
    {"amenity", "dentist", "dentist"},
    {"healthcare", "dentist", "dentist"},
    {"amenity", "veterinary", "veterinary"},
    {"amenity", "taxi", "taxi"},
    {"amenity", "fuel", "fuel"},
    {"amenity", "parking", "parking"},
    {"amenity", "cafe", "cafe"},
    {"amenity", "restaurant", "restaurant"},
    {"amenity", "fast_food", "fast_food"},
    {"amenity", "bar", "bar"},
    {"amenity", "pub", "bar"},
    {"amenity", "biergarten", "bar"},
    {"amenity", "marketplace", "marketplace"},
    {"amenity", "bank", "bank"},
    {"amenity", "atm", "bank"},
    {"amenity", "post_office", "post_office"},
    {"amenity", "police", "police"},
    {"amenity", "fire_station", "fire_station"},
    {"amenity", "townhall", "townhall"},
    {"amenity", "courthouse", "courthouse"},
    {"amenity", "kindergarten", "kindergarten"},
    {"amenity", "school", "school"},
    {"amenity", "university", "university"},
    {"amenity", "college", "university"},
    {"amenity", "library", "library"},
    {"amenity", "theatre", "theatre"},
    {"amenity", "cinema", "cinema"},
    {"amenity", "arts_centre", "arts_centre"},
    {"amenity", "community_centre", "arts_centre"},
    {"amenity", "place_of_worship", "place_of_worship"},
    {"shop", "supermarket", "supermarket"},
    {"shop", "convenience", "convenience"},
    {"shop", "bakery", "bakery"},
    {"shop", "mall", "mall"},
    {"shop", "department_store", "mall"},
    {"shop", "clothes", "clothes"},
    {"shop", "shoes", "clothes"},
    {"shop", "boutique", "clothes"},
    {"shop", "books", "books"},
    {"shop", "florist", "florist"},
    {"shop", "hairdresser", "hairdresser"},
    {"shop", "beauty", "hairdresser"},
    {"shop", "chemist", "chemist"},
    {"shop", "cosmetics", "chemist"},
    {"shop", "electronics", "electronics"},
    {"shop", "mobile_phone", "electronics"},
    {"shop", "computer", "electronics"},
    {"shop", "hardware", "hardware"},
    {"shop", "doityourself", "hardware"},
    {"shop", "kiosk", "kiosk"},
    {"shop", "newsagent", "kiosk"},
    {"shop", "optician", "optician"},
    {"shop", nullptr, "shop"},
    {"tourism", "museum", "museum"},
    {"tourism", "gallery", "museum"},
    {"tourism", "hotel", "hotel"},
    {"tourism", "motel", "hotel"},
    {"tourism", "hostel", "hotel"},
    {"tourism", "guest_house", "hotel"},
    {"tourism", "zoo", "zoo"},
    {"tourism", "attraction", "attraction"},
    {"tourism", "viewpoint", "attraction"},
    {"historic", "monument", "monument"},
    {"historic", "memorial", "monument"},
    {"historic", "castle", "castle"},
    {"historic", "palace", "castle"},
    {"historic", "manor", "castle"},
    {"historic", "fort", "castle"},
    {"historic", "ruins", "attraction"},
    {"historic", "city_gate", "attraction"},
    {"historic", "monastery", "attraction"},
    {"historic", "archaeological_site", "attraction"},
    {"leisure", "park", "park"},
    {"leisure", "garden", "park"},
    {"leisure", "sports_centre", "sports_centre"},
    {"leisure", "stadium", "sports_centre"},
    {"leisure", "swimming_pool", "swimming_pool"},
    {"leisure", "water_park", "swimming_pool"},
    {"office", nullptr, "office"},
};

// A missing tag, given as null, equals nothing, so callers pass lookups in directly. `wanted` must
// not be null. The whole value is compared, case included, so "yes;no" is not "yes".
bool Is(const char* value, const char* wanted) { return value && std::strcmp(value, wanted) == 0; }

// A station of rails or of buses, by its mode: railway=station and
// public_transport=station alike.
const char* StationKind(const TagLookup& tag) {
    const char* railway = tag("railway");
    const bool railStation = Is(railway, "station");
    // Null here means only that this is no station; the table and the stops are still tried.
    if (!railStation && !Is(tag("public_transport"), "station")) return nullptr;
    // Asked before the railway, since a metro station may carry railway=station too and would
    // otherwise end as a plain station.
    if (Is(tag("station"), "subway") || Is(tag("subway"), "yes")) return "subway_station";
    // railway=station needs no mode, while public_transport=station does. With both train=yes and
    // bus=yes the rails win. As this runs before the table, railway=halt with
    // public_transport=station and train=yes is a station, not a halt.
    if (railStation || Is(tag("train"), "yes") || Is(tag("light_rail"), "yes")) return "station";
    if (Is(tag("bus"), "yes")) return "bus_station";
    // A public_transport=station of no known mode can still get its kind from the table, for
    // instance by amenity=bus_station.
    return nullptr;
}

// A stop where people wait: the platform or the stop's position, by mode.
const char* StopKind(const TagLookup& tag) {
    const char* pt = tag("public_transport");
    if (!Is(pt, "platform") && !Is(pt, "stop_position")) return nullptr;
    // A platform shared by trams and buses is a tram stop, as the tram is asked about first.
    if (Is(tag("tram"), "yes")) return "tram_stop";
    if (Is(tag("bus"), "yes") || Is(tag("trolleybus"), "yes")) return "bus_stop";
    // A platform with none of these modes, such as one for trains only, gets no kind.
    return nullptr;
}

}  // namespace

int PlaceKindOfTags(const TagLookup& tag) {
    if (const char* kind = StationKind(tag)) return PlaceKindOf(kind);
    // The order of the rows decides between tags: tourism=hotel with historic=castle is a hotel,
    // and shop=bakery with amenity=cafe a cafe. shop=kiosk meets its own row before the one for
    // any shop.
    for (const TagKind& t : kTagKinds) {
        // Skipping goes on to the next row instead of ending the search, so shop=vacant with
        // tourism=museum is still a museum.
        const char* value = tag(t.key);
        // "no" and the like are no kind; a shop or an office of any other value is one.
        if (!value || Is(value, "no") || Is(value, "vacant")) continue;
        // The null test comes first because Is() cannot take a null `wanted`.
        if (!t.value || Is(value, t.value)) return PlaceKindOf(t.kind);
    }
    // Last, so a platform that also matches a row of the table keeps that row's kind.
    if (const char* kind = StopKind(tag)) return PlaceKindOf(kind);
    return kUnknownPlaceKind;
}

}  // namespace osmimport
