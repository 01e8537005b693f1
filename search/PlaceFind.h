#pragma once

// Showing a place found by the address field: at the view find building
// sets, centred on the place, with the building that holds it selected.

#include <QSize>
#include <cstddef>

#include "model/TownMap.h"
#include "render/View.h"

namespace tarvelin {

// The first building (polygon of the Homes layer) whose outline holds the
// point, or null. Its holes count as inside: an outline is one ring.
const TFigure* BuildingAt(const TownMap& map, TMyPoint point);

// The view that shows place `place` as find building shows a building, and
// in `selection` the building that holds it, by name as an info click
// selects it (empty where none does).
View ShowPlaceView(const TownMap& map, size_t place, QSize image, FigureRefs& selection);

}  // namespace tarvelin
