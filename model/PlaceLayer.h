#pragma once

// The places of a map: a sixth, optional layer beside the five, in the same
// file formats (Places.lyr, Places.ppy). A place is a polygon record of one
// point: where the place is, or the pole of its area; its style says its
// kind through the folder's map.ini, and its name is the place's own. The
// five layers, their lists, finds and bounds never see it.

#include <cstddef>
#include <string>
#include <vector>

#include "model/Entities.h"
#include "model/PlaceKinds.h"

namespace tarvelin {

inline const std::string kPlacesLayerName = "Places";

struct PlaceLayer {
    PlaceLayer() { Layer.Name = kPlacesLayerName; }
    PlaceLayer(const PlaceLayer&) = delete;
    PlaceLayer& operator=(const PlaceLayer&) = delete;

    size_t size() const { return Layer.Figures.size(); }
    bool empty() const { return Layer.Figures.empty(); }
    // Where place i is, map units. Every figure of a loaded layer has its one point.
    TMyPoint At(size_t i) const {
        return static_cast<const TPoligon&>(*Layer.Figures[i]).Points[0];
    }
    // Its kind (in PlaceKinds()), or kUnknownPlaceKind.
    int KindOf(size_t i) const {
        const int32_t style = Layer.Figures[i]->Style;
        return style >= 0 && static_cast<size_t>(style) < StyleKinds.size()
                   ? StyleKinds[static_cast<size_t>(style)]
                   : kUnknownPlaceKind;
    }
    // Adds a style for a kind, or returns the one it has, and its number.
    int StyleOf(int kind);

    TLayer Layer;
    // Per style of the layer, the kind it stands for, or kUnknownPlaceKind.
    std::vector<int> StyleKinds;
};

}  // namespace tarvelin
