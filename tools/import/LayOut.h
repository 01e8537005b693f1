#pragma once

// The import's fifth stage: the five layers, their styles and figures in
// drawing order, and the labels placed: house numbers inside their buildings,
// street names along their roads.

#include <array>
#include <cstddef>
#include <memory>

#include "model/Entities.h"
#include "tools/import/NameFeatures.h"

namespace osmimport {

struct MapLayers {
    TLayer roads, basis, homes, numbers, street;

    // In the order of LayerNames.
    std::array<const TLayer*, 5> InOrder() const {
        return {&roads, &basis, &homes, &numbers, &street};
    }
};

struct LaidOutMap {
    std::unique_ptr<MapLayers> layers;  // held by pointer: a layer's figures point back at it
    size_t numberLabels = 0, streetLabels = 0;
};

// `counts` adds up what encoding the street labels that fit transliterates or loses.
LaidOutMap LayOut(const NamedMap& map, EncodeCounts& counts);

}  // namespace osmimport
