#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/MapLoader.h"

// The loaded map (Layers and the bounds) and its load report, as one JSON object:
// {"bounds":[minx,miny,maxx,maxy],"load_error":…,"data_check":[…],"layers":[…]}
std::string MapSummaryJson(const MapLoadReport& report);

// Street entries in the lists' order, UTF-8.
std::vector<std::string> StreetLines();
// The house entries of a street entry (UTF-8) in the lists' order.
std::vector<std::string> HouseLines(const std::string& streetUtf8);
// What find building and find street do for these entries on an image of
// w x h: {"name","found","selected","scale","off_x","off_y","clamped":{...}},
// the view before the render's clamping and, as "clamped", after it.
std::string FindBuildingJson(const std::string& streetUtf8, const std::string& houseUtf8, int w,
                             int h);
std::string FindStreetJson(const std::string& streetUtf8, int w, int h);
