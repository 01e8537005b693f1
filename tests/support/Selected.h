#pragma once

// The selection SelectByName makes, as a value to hand to a display.

#include "search/Selection.h"

namespace fixture {

inline tarvelin::FigureRefs SelectedByName(const tarvelin::TLayer& layer, int index) {
    tarvelin::FigureRefs selection;
    tarvelin::SelectByName(selection, layer, index);
    return selection;
}

}  // namespace fixture
