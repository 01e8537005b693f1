#pragma once

// The import's fifth stage: the five layers, their styles and figures in
// drawing order, and the labels placed: house numbers inside their buildings,
// street names along their roads.

#include "model/TownMap.h"
#include "tools/import/NameFeatures.h"

namespace osmimport {

// All five layers visible; the Numbers and Street layers hold nothing but the
// labels placed. Names and labels are UTF-8, as NameFeatures made them.
tarvelin::TownMap LayOut(const NamedMap& map);

}  // namespace osmimport
