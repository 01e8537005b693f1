/*
 * Fills a selection by walking a layer's names and figures as parallel lists, matched by position.
 */
#include "search/Selection.h"

namespace tarvelin {

void ClearSelection(FigureRefs& selection) {
    while (!selection.empty()) selection.pop_back();
}

void SelectByName(FigureRefs& selection, const TLayer& layer, int index) {
    ClearSelection(selection);
    const std::string_view name = layer.NameOf(static_cast<size_t>(index));
    if (!name.empty() && name[0] == ' ') {
        selection.push_back(layer.Figures.at(static_cast<size_t>(index)).get());
        return;
    }
    // An empty name is compared like any other, so it selects the figures whose stored name is
    // also empty.
    for (size_t i = 0; i < layer.Names.size() && i < layer.Figures.size(); ++i)
        if (layer.Names[i] == name) selection.push_back(layer.Figures[i].get());
}

}  // namespace tarvelin
