/*
 * Keeps the selected figures in one global list of non-owning pointers.
 */
#include "render/Selection.h"

std::vector<TFigure*> Selection;

void ClearSelection() {
    while (!Selection.empty()) Selection.pop_back();
}

void SelectByName(TLayer& layer, int index) {
    ClearSelection();
    const std::string& name = layer.Names.at(static_cast<size_t>(index));
    // A name that starts with a blank selects its own figure alone, even when others bear the same
    // name.
    if (!name.empty() && name[0] == ' ') {
        Selection.push_back(layer.Figures.at(static_cast<size_t>(index)).get());
        return;
    }
    for (size_t i = 0; i < layer.Names.size() && i < layer.Figures.size(); ++i)
        if (layer.Names[i] == name) Selection.push_back(layer.Figures[i].get());
}
