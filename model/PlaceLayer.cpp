/*
 * Gives each kind one style, made on first use: a kind's position in StyleKinds is its style
 * number, so StyleKinds and the layer's styles must grow in step.
 */
#include "model/PlaceLayer.h"

#include <algorithm>

#include "model/LayerBuilder.h"

namespace tarvelin {

int PlaceLayer::StyleOf(int kind) {
    const auto known = std::find(StyleKinds.begin(), StyleKinds.end(), kind);
    if (known != StyleKinds.end()) return static_cast<int>(known - StyleKinds.begin());
    StyleKinds.push_back(kind);
    return LayerBuilder(Layer).Style(PlaceDiscColor(kind), kPlaceNameColor);
}

}  // namespace tarvelin
