#pragma once

// The selection: figures shown highlighted, all of one layer, in the order
// they were added. Made by name: choosing one figure selects every figure of
// its layer with the same name. It refers to figures and owns none.

#include <vector>

#include "model/Entities.h"

namespace tarvelin {

// Empties the selection; the figures are not touched.
void ClearSelection(FigureRefs& selection);

// Replaces the selection by the figures of `layer` whose name equals that of
// figure `index`, byte for byte, in layer order. A name that begins with a
// blank selects that one figure alone. Draws nothing.
void SelectByName(FigureRefs& selection, const TLayer& layer, int index);

}  // namespace tarvelin
