#pragma once

// The whole map as one value: the five layers in their fixed order, the
// bounds of their polygons and polylines, and how its names are read and
// shown. Built by the load, then only read.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/Entities.h"
#include "model/MapNaming.h"
#include "model/PlaceLayer.h"
#include "model/Rounding.h"

namespace tarvelin {

// The layers by their role, in load and drawing order: roads first, street
// names last, on top.
enum class LayerRole : uint8_t { Roads, Basis, Homes, Numbers, Street };
inline constexpr size_t kLayerCount = 5;
inline constexpr std::array<LayerRole, kLayerCount> kLayerRoles = {
    LayerRole::Roads, LayerRole::Basis, LayerRole::Homes, LayerRole::Numbers, LayerRole::Street};

// Names of the five layers, in the order of LayerRole; also the base names
// of the layer files.
inline const std::array<std::string, kLayerCount> LayerNames = {"Roads", "Basis", "Homes",
                                                                "Numbers", "Street"};
inline const std::string& LayerName(LayerRole role) {
    return LayerNames[static_cast<size_t>(role)];
}

// Smallest and largest rounded x and y over all polygon and polyline points,
// in map units. They start at 0 and only widen, so they always hold the origin.
struct MapBounds {
    int32_t MapMinX = 0;
    int32_t MapMinY = 0;
    int32_t MapMaxX = 0;
    int32_t MapMaxY = 0;

    // Each test compares the unrounded coordinate and stores it rounded,
    // halves to even: with MapMaxX 900, x = 900.4 stores 900 and 900.6 stores 901.
    void Widen(float x, float y) {
        if (MapMinX > x) MapMinX = tarvelin::RoundToInt32(x);
        if (MapMaxX < x) MapMaxX = tarvelin::RoundToInt32(x);
        if (MapMaxY < y) MapMaxY = tarvelin::RoundToInt32(y);
        if (MapMinY > y) MapMinY = tarvelin::RoundToInt32(y);
    }
    // Widened by every point `other` was widened by: the bounds of two sets
    // of points, each widened from 0 on its own, are those of all of them
    // widened in any order (rounding keeps the order of the coordinates).
    void Include(const MapBounds& other) {
        MapMinX = std::min(MapMinX, other.MapMinX);
        MapMinY = std::min(MapMinY, other.MapMinY);
        MapMaxX = std::max(MapMaxX, other.MapMaxX);
        MapMaxY = std::max(MapMaxY, other.MapMaxY);
    }
    // |min| + max: the width and height, since the bounds hold 0.
    int64_t ExtentX() const;
    int64_t ExtentY() const;
};

class TownMap : public MapBounds {
  public:
    // Five empty layers, named and hidden until loaded.
    TownMap();
    TownMap(TownMap&&) noexcept = default;
    TownMap& operator=(TownMap&&) noexcept = default;

    TLayer& Layer(LayerRole role) { return *layers_[static_cast<size_t>(role)]; }
    const TLayer& Layer(LayerRole role) const { return *layers_[static_cast<size_t>(role)]; }
    // Empties the layer, as it was before it was loaded.
    void ClearLayer(LayerRole role);
    // The layers in drawing order.
    const std::array<std::unique_ptr<TLayer>, kLayerCount>& Layers() const { return layers_; }

    // The encoding of the names and whether streets show their kinds; every
    // layer's names take the encoding, the places' too.
    const MapNaming& Naming() const { return naming_; }
    NameEncoding Encoding() const { return naming_.Encoding; }
    void SetNaming(const MapNaming& naming);

    // The places, drawn over the five layers and found by the address
    // field; none of the five layers' rules sees them. Empty for a folder
    // without them.
    const PlaceLayer& Places() const { return *places_; }
    PlaceLayer& Places() { return *places_; }
    // Their names take the map's encoding, as the five layers' do.
    void SetPlaces(std::unique_ptr<PlaceLayer> places);

    // Whether this is the roads layer: roads are highlighted at a quarter of
    // their width, and find street looks among them.
    static bool IsRoads(const TLayer& layer) { return layer.Name == LayerName(LayerRole::Roads); }

  private:
    std::array<std::unique_ptr<TLayer>, kLayerCount> layers_;
    MapNaming naming_;
    std::unique_ptr<PlaceLayer> places_ = std::make_unique<PlaceLayer>();
};

}  // namespace tarvelin
