#pragma once

// The map object model: a layer owns its figures, their points, their names
// and its style tables; a figure is a filled polygon, an open polyline with
// a width, or a rotated text label (model/Figures.h). Names are kept as the
// bytes of the data files, in the folder's encoding, and compared byte for byte.
//
// A layer keeps its figures in fixed slots (model/FigureList.h), all their
// points in one store (model/PointStore.h) and its names in one buffer
// (model/NameList.h): a loaded map is a few hundred allocations, and no
// figure or point moves once it is added.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/FigureList.h"
#include "model/Figures.h"
#include "model/MapGeometry.h"
#include "model/NameList.h"
#include "model/PointSpan.h"
#include "model/PointStore.h"
#include "platform/NameEncoding.h"

namespace tarvelin {

// One entry of a layer's style lists: a colour 0x00BBGGRR, or in
// PatternIndexes a fill-pattern number (-1 for none).
struct TMyColor {
    int32_t Color = 0;
};

// Figures referred to, not owned, in an order that matters (drawing order,
// selection order).
using FigureRefs = std::vector<const TFigure*>;

class TLayer {
  public:
    TLayer() = default;
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;

    int32_t GetStyleColor(const TMyColor& entry) const { return entry.Color; }
    void SetStyleColor(TMyColor& entry, int32_t value) const { entry.Color = value; }

    // Appends a copy of `figure`, which then has this Layer and the next
    // Index, and returns the copy, which stays where it is for the layer's life. The points of
    // a polygon or polyline are copied into the layer, unless they are the
    // room PointRoom gave last: those are kept where they were written.
    template <class Figure>
    Figure& AddFigure(const Figure& figure) {
        static_assert(std::is_base_of_v<TFigure, Figure> && !std::is_same_v<Figure, TFigure>);
        PointSpan points;
        if constexpr (std::is_base_of_v<TPoligon, Figure>) points = points_.Keep(figure.Points);
        Figure& added = Figures.Append(figure);
        if constexpr (std::is_base_of_v<TPoligon, Figure>) added.Points = points;
        return added;
    }

    // Room in the layer for the `count` points of the polygon or polyline
    // to be added next: the loader writes them in place, sets the figure's
    // Points to them and adds the figure, and nothing is copied.
    std::span<TMyPoint> PointRoom(size_t count) { return points_.Room(count); }

    // Gives back what the figure and point stores hold unused, once the
    // layer is complete (after its load).
    void Trim() {
        Figures.Trim();
        points_.Trim();
    }

    // The styles a figure can use: each has an entry in all three lists.
    size_t StyleCount() const {
        return std::min({BrushColors.size(), PenColors.size(), PatternIndexes.size()});
    }
    // The name of figure `index`; empty for a figure beyond the names (a
    // layer that failed the data check).
    std::string_view NameOf(size_t index) const {
        return index < Names.size() ? Names[index] : std::string_view();
    }

    std::string Name;
    bool Visible = false;
    double MinScale = 0;  // drawn only while Scale is strictly greater
    NameList Names;       // one per figure, bytes in NamesEncoding
    // How the names read as text: the map's encoding (TownMap::SetNaming).
    NameEncoding NamesEncoding = NameEncoding::Windows1251;
    FigureList Figures{this};
    std::vector<TMyColor> BrushColors;
    std::vector<TMyColor> PenColors;
    std::vector<TMyColor> PatternIndexes;

  private:
    PointStore points_;
};

}  // namespace tarvelin
