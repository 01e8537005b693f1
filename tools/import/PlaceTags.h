#pragma once

// Which kind of place an OpenStreetMap object is, by its tags: the named
// amenities, shops, sights, offices, stations and stops a resident looks for
// on a map, as the kinds of PlaceKinds().

#include <functional>
#include <string_view>

namespace osmimport {

// A tag's value, or null where the object lacks the key.
using TagLookup = std::function<const char*(std::string_view key)>;

// The kind of the object, or kUnknownPlaceKind for one that is no place of
// the table; its name is not looked at.
int PlaceKindOfTags(const TagLookup& tag);

}  // namespace osmimport
