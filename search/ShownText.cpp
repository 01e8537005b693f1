/*
 * Turns stored names into display text: entry_forms first shapes the bytes as the map's naming
 * asks, and the encoding is applied last.
 */
#include "search/ShownText.h"

#include "platform/NameText.h"
#include "search/EntryForms.h"

namespace tarvelin {

QString ShownText::Street(std::string_view entry) const {
    return NameToText(entry_forms::ShownStreet(entry, naming_), naming_.Encoding);
}

QString ShownText::House(std::string_view entry) const {
    return NameToText(entry, naming_.Encoding);
}

QString ShownText::Match(const search::AddressMatch& match) const {
    const QString street = Street(match.street);
    // Trimming comes before the emptiness test, so a house made only of padding leaves no dangling
    // comma.
    const QString house = House(match.house).trimmed();
    return house.isEmpty() ? street : street + ", " + house;
}

QString ShownText::Name(const TLayer& layer, int index) const {
    // A negative index has to stop here, as the cast below would wrap it to a huge one.
    if (index < 0) return {};
    std::string_view name = layer.NameOf(static_cast<size_t>(index));
    if (TownMap::IsRoads(layer))
        name = entry_forms::ShownRoadName(name, naming_);
    else if (layer.Name == LayerName(LayerRole::Homes))
        name = entry_forms::ShownBuildingName(name, naming_);
    return NameToText(name, naming_.Encoding);
}

}  // namespace tarvelin
