#pragma once

#include <filesystem>
#include <string>

#include "model/MapLoader.h"

// The loaded map (Layers and the bounds) and its load report, as one JSON object:
// {"bounds":[minx,miny,maxx,maxy],"load_error":…,"data_check":[…],"layers":[…]}
std::string MapSummaryJson(const MapLoadReport& report);
