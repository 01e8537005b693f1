#include "model/TownMap.h"

#include <cstdlib>

#include "model/Rounding.h"

using tarvelin::RoundToInt32;

void MapBounds::Widen(float x, float y) {
    if (MapMinX > x) MapMinX = RoundToInt32(x);
    if (MapMaxX < x) MapMaxX = RoundToInt32(x);
    if (MapMaxY < y) MapMaxY = RoundToInt32(y);
    if (MapMinY > y) MapMinY = RoundToInt32(y);
}

int64_t MapBounds::ExtentX() const { return std::abs(static_cast<int64_t>(MapMinX)) + MapMaxX; }
int64_t MapBounds::ExtentY() const { return std::abs(static_cast<int64_t>(MapMinY)) + MapMaxY; }

TownMap::TownMap() {
    for (LayerRole role : kLayerRoles) {
        auto layer = std::make_unique<TLayer>();
        layer->Name = LayerName(role);
        layers_[static_cast<size_t>(role)] = std::move(layer);
    }
}
