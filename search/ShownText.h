#pragma once

// How the lists, the address field and the balloon show a map's entries and
// names: turned into text by the map's encoding, with the kinds of way left
// out on a map that does not show them (model/MapNaming.h).

#include <QString>
#include <string_view>

#include "model/MapNaming.h"
#include "model/TownMap.h"
#include "search/AddressMatcher.h"

namespace tarvelin {

class ShownText {
  public:
    explicit ShownText(const MapNaming& naming = {}) : naming_(naming) {}

    // A street entry: "Садовая Улица", or "Sendlinger Straße" for
    // "Sendlinger Straße Улица" where kinds are not shown.
    QString Street(std::string_view entry) const;
    // A house entry, padding and all.
    QString House(std::string_view entry) const;
    // A match of the address field: "Садовая Улица, 12", the house without
    // its padding; the street alone for a match without a house.
    QString Match(const search::AddressMatch& match) const;
    // The name of figure `index` of the layer, as the balloon shows it: a
    // road's and a building's as the lists show their streets.
    QString Name(const TLayer& layer, int index) const;

    const MapNaming& Naming() const { return naming_; }

  private:
    MapNaming naming_;
};

}  // namespace tarvelin
