#pragma once

// The whole-map render on every core: the buffer is drawn in horizontal
// bands, one thread each, with the very pixels of the one-thread render.
//
// Each band draws straight onto the buffer's pixels through a surface of
// its own, clipped to its rows, the figures whose pixels meet them. The
// surface is the whole buffer, so a line is stepped along its whole length
// as on one thread (the painter steps lines over the surface and drops what
// falls outside the clip); fills and labels are cut at the rows alone.
// Nothing is copied and no band holds pixels between renders. The labels a
// render needs are made before the bands draw, once each, and kept for the
// renders after it; each band keeps its own drawer and pattern tiles.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/TownMap.h"
#include "platform/Bitmap.h"
#include "platform/WorkerPool.h"
#include "render/FigureIndex.h"
#include "render/MapRender.h"
#include "render/RenderStyle.h"
#include "render/View.h"

namespace tarvelin {

class BandRenderer {
  public:
    // Draws on `pool`'s helpers and the caller: one band a thread at most.
    explicit BandRenderer(WorkerPool& pool);
    ~BandRenderer();

    // What RenderMap draws and returns, drawn in bands. With `area` (target
    // pixels), only that part of the target is painted, as RenderMap paints
    // it; what is recorded is the same.
    // `painting`, when given, is called as the first figure is about to be drawn.
    DrawnMap Render(const TownMap& map, const View& view, const RenderStyle& style, Bitmap& target,
                    const FigureIndex* index, const QRect& area = QRect(),
                    const std::function<void()>& painting = {});
    // How many bands the last render drew in: as many as its work was worth.
    int BandsUsed() const { return bandsUsed_; }
    // The labels kept for the next renders are of no more use (another map).
    void ForgetLabels();
    // The bytes of label sprites freed since the last call: of the labels
    // kept for every band, the bands' own and the target's.
    int64_t TakeLabelBytesFreed() { return std::exchange(labelBytesFreed_, 0); }
    // The bytes of label sprites kept for the next render.
    int64_t LabelBytes() const;

  private:
    struct Band;
    // What the render draws, in drawing order, with the pixel boxes.
    DrawnMap Measure(const TownMap& map, const View& view, const RenderStyle& style, QSize window,
                     const FigureIndex* index);

    // The rows where bands begin and end, so that each band has about the
    // same work: as many bands as the work is worth, at most `most`, and
    // one more edge than bands.
    static std::vector<int> BandEdges(const DrawnMap& drawn, const QRect& area, int most);
    // Makes the labels the drawn figures of `area` need that are not kept
    // yet, each once, on every thread, those of one height and angle on one
    // (the font system renders a turned glyph once per thread), and keeps
    // them where every band finds them.
    void PrepareLabels(const DrawnMap& drawn, const QRect& area, const View& view,
                       const RenderStyle& style, QSize window);
    // The least work a band is given, in the units of BandEdges (about 1 ms).
    static constexpr double kBandWork = 250000;

    WorkerPool& pool_;
    std::vector<std::unique_ptr<Band>> bands_;
    LabelSprites labels_;  // for every band, read only while they draw
    int bandsUsed_ = 0;
    int64_t labelBytesFreed_ = 0;  // the caller's thread alone counts them
};

}  // namespace tarvelin
