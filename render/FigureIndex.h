#pragma once

// Where the figures of a map lie, so that a render visits only those that
// can paint a pixel of its buffer. A uniform grid per layer over the
// figures' extents in map units, built once per map, read-only after: any
// number of threads may query it at once.

#include <cstdint>
#include <stop_token>
#include <vector>

#include "model/TownMap.h"
#include "platform/WorkerPool.h"

namespace tarvelin {

// A rectangle in map units, edges included.
struct MapArea {
    double left, top, right, bottom;
};

class FigureIndex {
  public:
    FigureIndex() = default;
    // The layers' grids are built on `pool` when given. A build asked to
    // stop ends early with an index of no use: it is only to be dropped.
    explicit FigureIndex(const TownMap& map, WorkerPool* pool = nullptr, std::stop_token stop = {});

    // Marks, in `marks` (one byte per figure of the layer), the figures whose
    // extent grown by what the layer can reach beyond its points at this
    // scale (pen widths, labels of `labelDpi`) meets `area`; all others stay 0.
    // Figures without a place (no points) are never marked.
    void Mark(LayerRole role, const MapArea& area, double scale, double labelDpi,
              std::vector<uint8_t>& marks) const;

    // Whether the index was built for a map with this many figures in the layer.
    size_t Figures(LayerRole role) const { return layers_[static_cast<size_t>(role)].figures; }

  private:
    struct Grid {
        size_t figures = 0;
        double x0 = 0, y0 = 0, cell = 1;
        int columns = 0, rows = 0;
        std::vector<uint32_t> cellStart;  // columns x rows + 1 offsets into items
        std::vector<uint32_t> items;      // figure positions, cell by cell
        std::vector<uint32_t> large;      // figures over too many cells to list in each
        // What the layer reaches beyond its points: half its widest line, in
        // map units; its longest label's reach in em squares and its largest size.
        double halfWidth = 0;
        double labelEms = 0;
        double labelSize = 0;
    };

    static void BuildGrid(const TLayer& layer, Grid& grid, const std::stop_token& stop);

    std::vector<Grid> layers_ = std::vector<Grid>(kLayerCount);
};

}  // namespace tarvelin
