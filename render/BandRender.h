#pragma once

// The whole-map render on every core: the buffer is drawn in horizontal
// bands, one thread each, with the very pixels of the one-thread render.
//
// A line clipped at a band's edge would be stepped differently along its
// whole length, so a band does not clip: it paints on a picture of the
// whole buffer's size, whose memory is only reserved and taken where drawn
// on, draws the figures whose pixels meet its rows, and copies its own rows
// into the buffer. Each band keeps its own drawer, pattern tiles and labels.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/TownMap.h"
#include "platform/Bitmap.h"
#include "platform/WorkerPool.h"
#include "render/FigureIndex.h"
#include "render/MapRender.h"
#include "render/RenderStyle.h"
#include "render/View.h"

class BandRenderer {
  public:
    // `threads` helpers besides the caller (WorkerPool::DefaultThreads() for
    // the machine's cores); one band a thread.
    explicit BandRenderer(unsigned threads = WorkerPool::DefaultThreads());
    ~BandRenderer();

    // What RenderMap draws and returns, drawn in bands.
    DrawnMap Render(const TownMap& map, const View& view, const RenderStyle& style, Bitmap& target,
                    const FigureIndex* index);
    // The bytes of label sprites the bands and the target freed since the last call.
    int64_t TakeLabelBytesFreed() { return labelBytesFreed_.exchange(0); }
    // The bytes of label sprites the bands keep for the next render.
    int64_t LabelBytes() const;
    // Whether it draws on the target itself (one band): the target's labels are then its own.
    bool DrawsOnTarget() const { return bands_.size() == 1; }

  private:
    struct Band;
    // What the render draws, in drawing order, with the pixel boxes.
    DrawnMap Measure(const TownMap& map, const View& view, const RenderStyle& style, QSize window,
                     const FigureIndex* index);

    // The rows where bands begin and end (count + 1 of them), so that each
    // band has about the same work.
    static std::vector<int> BandEdges(const DrawnMap& drawn, int height, int count);

    WorkerPool pool_;
    std::vector<std::unique_ptr<Band>> bands_;
    std::atomic<int64_t> labelBytesFreed_{0};
};
