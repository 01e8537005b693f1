/*
 * Holds the program's shared map state; FreeLayers empties the layer list but leaves bounds and
 * view.
 */
#include "model/TownVars.h"

std::vector<std::unique_ptr<TLayer>> Layers;

int32_t MapMinX = 0;
int32_t MapMinY = 0;
int32_t MapMaxX = 0;
int32_t MapMaxY = 0;

double Scale = 0;
int32_t GlobalOffX = 0;
int32_t GlobalOffY = 0;

void FreeLayers() {
    for (auto& layer : Layers) layer.reset();
    Layers.clear();
}
