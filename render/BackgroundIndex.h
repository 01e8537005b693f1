#pragma once

// The figure index of the map a display shows, built in the background on
// the display's pool once the map is to be moved about (a picture taken once
// needs none), and handed to renders once it is ready: until then they look
// at every figure, with the same pixels.

#include <future>
#include <memory>
#include <stop_token>

#include "model/TownMap.h"
#include "platform/WorkerPool.h"
#include "render/FigureIndex.h"

namespace tarvelin {

class BackgroundIndex {
  public:
    // Builds on `pool`, which outlives it.
    explicit BackgroundIndex(WorkerPool& pool) : pool_(pool) {}
    ~BackgroundIndex() { Forget(); }
    BackgroundIndex(const BackgroundIndex&) = delete;
    BackgroundIndex& operator=(const BackgroundIndex&) = delete;

    // Starts building `map`'s index, unless one is built or being built.
    void Start(std::shared_ptr<const TownMap> map);
    // The index once it is built, else null.
    const FigureIndex* Ready();
    // Waits for the build under way.
    void Finish();
    // Another map: stops a build under way and drops the index.
    void Forget();

  private:
    WorkerPool& pool_;
    std::shared_ptr<const FigureIndex> index_;
    std::future<std::shared_ptr<const FigureIndex>> build_;
    std::stop_source stop_;
};

}  // namespace tarvelin
