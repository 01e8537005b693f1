/*
 * Builds the index as one pool job and moves it from the future into index_, in Ready or Finish;
 * get() empties the future, so from then on index_ is what blocks a second Start.
 */
#include "render/BackgroundIndex.h"

#include <chrono>

#include "platform/FreeMemory.h"

namespace tarvelin {

void BackgroundIndex::Start(std::shared_ptr<const TownMap> map) {
    if (index_ || build_.valid()) return;
    build_ = pool_.Start([map = std::move(map), &pool = pool_, stop = stop_.get_token()] {
        auto index = std::make_shared<const FigureIndex>(*map, &pool, stop);
        ReturnFreeMemory();  // what the build used meanwhile
        return index;
    });
}

const FigureIndex* BackgroundIndex::Ready() {
    if (build_.valid() && build_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        index_ = build_.get();
    return index_.get();
}

void BackgroundIndex::Finish() {
    if (build_.valid()) index_ = build_.get();
}

void BackgroundIndex::Forget() {
    if (build_.valid()) {
        stop_.request_stop();
        // Unlike get(), wait() does not rethrow what a failed build threw; the destructor comes
        // through here.
        build_.wait();
        build_ = {};
    }
    // A stop request cannot be withdrawn, so the next build needs a fresh source.
    stop_ = {};
    index_.reset();
}

}  // namespace tarvelin
