#pragma once

// The start-up load of the whole map: the five layers in order, the
// progress position after each, and the check that every layer has one
// name per figure. The splash screen runs it and shows what it reports.

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "model/LoadErrors.h"
#include "model/PlaceLoad.h"
#include "model/StyleCheck.h"
#include "model/TownMap.h"

namespace tarvelin {

class MapLoadObserver {
  public:
    virtual ~MapLoadObserver() = default;
    // Position of the progress bar, 0..100, after a layer is loaded.
    virtual void SetProgress(int position) = 0;
    // Shows the data-check message of the layer with index `layerIndex`
    // modally; the load goes on when it returns.
    virtual void ShowDataCheckMessage(int layerIndex, const std::string& message) = 0;
    // Lets pending window messages run. Called at most once per 10 ms of loading.
    virtual void ProcessPendingEvents() = 0;
};

struct MapLoadReport {
    // The file-open, bad-number or bad-text message that ended the loop at
    // its layer, or the folder's map.ini's that ended it before the first.
    std::optional<std::string> LoadError;
    // The same error part by part, for a message in another language.
    LoadFault Fault;
    // Index of that layer, or -1.
    int FailedLayer = -1;
    std::vector<std::string> DataCheckMessages;
    // A data check failed: the application is to terminate once start-up is over.
    bool TerminateRequested = false;
    // Style and pattern numbers that point nowhere (model/StyleCheck.h): the
    // map is drawn all the same, and the user is told once.
    std::vector<std::string> StyleWarnings;
    // The same, part by part.
    std::vector<StyleFault> StyleFaults;
    // Why the folder's places are left out (model/PlaceLoad.h): the map is
    // shown without them, and the user is told once. In English, and part by part.
    std::optional<std::string> PlacesWarning;
    std::optional<PlacesFault> PlacesProblem;

    // What the user is told once: the style warnings, then the places'.
    std::vector<std::string> Warnings() const;

    // No load error and no data check failed; style warnings do not count.
    bool LoadedCleanly() const { return !LoadError && DataCheckMessages.empty(); }
};

// Progress after layer i (from 0) of n: rounded((i + 1) / (n + 1) * 100).
int ProgressPosition(int layerIndex, int layerCount);

// "Error load data  #" followed by the layer's index.
std::string DataCheckMessage(int layerIndex);

// The map as far as it loaded, and what the load reports.
struct MapLoad {
    TownMap Map;
    MapLoadReport Report;
};

// Runs a job away from the calling thread; the future is ready once it has
// ended, holding what it threw. The program's pool of helpers answers it.
using StartJob = std::function<std::future<void>(std::function<void()>)>;

// Starts jobs on `pool`, anything with Start(job) giving a future (platform/WorkerPool.h).
template <class Pool>
StartJob JobsOn(Pool& pool) {
    return [&pool](std::function<void()> job) { return pool.Start(std::move(job)); };
}

// Loads the five layers from `dataFolder` (which ends at the "Tarvelin"
// folder), their names in the encoding its map.ini gives, then its places, if
// it has any. A map.ini that holds a value the load does not know is a load
// error before any layer (FailedLayer -1). `observer` may be null. With
// `start`, the layers are read at once, each a job of its own, while the
// calling thread lets events run; what the observer is told (progress,
// data-check messages) and what the report holds come layer by layer in order
// all the same, and the map is that of a load of one layer after the other, up
// to the first layer that fails.
MapLoad LoadMap(const std::filesystem::path& dataFolder, MapLoadObserver* observer,
                const StartJob& start = {});

}  // namespace tarvelin
