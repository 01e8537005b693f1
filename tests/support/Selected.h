#pragma once

// The selection SelectByName makes, as a value to hand to a display.

#include "search/Selection.h"

namespace fixture {

inline FigureRefs SelectedByName(const TLayer& layer, int index) {
    FigureRefs selection;
    SelectByName(selection, layer, index);
    return selection;
}

}  // namespace fixture
