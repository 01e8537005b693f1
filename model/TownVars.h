#pragma once

// Process-wide state shared by the whole program: the layer table, the
// loaded layers and the map bounds. Touched only on the GUI thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Entities.h"

// Names of the five layers, in load and drawing order; also the base names
// of the layer files.
inline const std::array<std::string, 5> LayerNames = {"Roads", "Basis", "Homes", "Numbers",
                                                      "Street"};

// The layers in the order of LayerNames.
extern std::vector<std::unique_ptr<TLayer>> Layers;

// Smallest and largest rounded x and y over all polygon and polyline points,
// in map units. Start at 0 and only widen, so they always include the origin.
extern int32_t MapMinX;
extern int32_t MapMinY;
extern int32_t MapMaxX;
extern int32_t MapMaxY;

// The view. Scale is image pixels per map unit; GlobalOffX and GlobalOffY
// are the scaled-map coordinates (map x times Scale) of the map image's left
// column and top row. All 0 until the stored view is loaded.
extern double Scale;
extern int32_t GlobalOffX;
extern int32_t GlobalOffY;

// Frees every layer in list order, then empties the list.
void FreeLayers();
