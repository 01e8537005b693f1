/*
 * Keeps a layer in every role from construction on, so SetNaming can reach each without a null
 * test, and hands the map's encoding to the layers and the places.
 */
#include "model/TownMap.h"

#include <cstdlib>

namespace tarvelin {

// Widened before abs, as the magnitude of the lowest 32-bit value does not fit in 32 bits.
int64_t MapBounds::ExtentX() const { return std::abs(static_cast<int64_t>(MapMinX)) + MapMaxX; }
int64_t MapBounds::ExtentY() const { return std::abs(static_cast<int64_t>(MapMinY)) + MapMaxY; }

TownMap::TownMap() {
    for (LayerRole role : kLayerRoles) ClearLayer(role);
}

void TownMap::ClearLayer(LayerRole role) {
    auto layer = std::make_unique<TLayer>();
    layer->Name = LayerName(role);
    layers_[static_cast<size_t>(role)] = std::move(layer);
}

void TownMap::SetNaming(const MapNaming& naming) {
    naming_ = naming;
    for (const auto& layer : layers_) layer->NamesEncoding = naming.Encoding;
    places_->Layer.NamesEncoding = naming.Encoding;
}

// `places` must not be null.
void TownMap::SetPlaces(std::unique_ptr<PlaceLayer> places) {
    places_ = std::move(places);
    places_->Layer.NamesEncoding = naming_.Encoding;
}

}  // namespace tarvelin
