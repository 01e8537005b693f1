#pragma once

// A plausible synthetic city for the viewer: a warped grid of named streets,
// blocks, parks, a river and squares, and buildings along the streets named
// "Street Number" in Windows-1251, with house-number and street-name labels.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/Entities.h"
#include "platform/MapDescription.h"

struct CityOptions {
    uint64_t seed = 1;
    int buildings = 4500;  // about this many; the grid is sized from it
    int places = 0;        // places in its buildings (tools/gen/PlaceGenerator.h)
};

struct CityStats {
    int columns = 0, rows = 0;
    int buildings = 0, addressedBuildings = 0;
    int roadSegments = 0, streets = 0;
    int basisPolygons = 0, numberLabels = 0, streetLabels = 0;
    int places = 0;
};

// The five layers in load order: Roads, Basis, Homes, Numbers, Street.
std::vector<std::unique_ptr<tarvelin::TLayer>> GenerateCity(const CityOptions& options,
                                                            CityStats* stats = nullptr);

// The description of a generated city: its source, and map units of a metre;
// no credit and no projection, for it lies nowhere.
tarvelin::MapDescription SyntheticCityDescription();

// Generates and writes the ten layer files and map.ini into `folder`,
// creating it; with places, their two files too, and their kinds in map.ini. Throws
// std::runtime_error when a file cannot be written.
CityStats WriteCity(const CityOptions& options, const std::filesystem::path& folder);
