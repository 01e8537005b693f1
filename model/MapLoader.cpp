#include "model/MapLoader.h"

#include <chrono>

#include "model/LoadLayer.h"
#include "model/PlaceLoad.h"
#include "model/Rounding.h"
#include "model/StyleCheck.h"

namespace {

// Calling the event loop once per figure record would cost more than the
// load itself; once per 10 ms keeps the splash painting and its timer ticking.
class ThrottledPump {
  public:
    explicit ThrottledPump(MapLoadObserver* observer) : observer_(observer) {}

    void operator()() {
        if (!observer_ || ++calls_ % 64 != 0) return;
        const auto now = Clock::now();
        if (now - last_ < std::chrono::milliseconds(10)) return;
        last_ = now;
        observer_->ProcessPendingEvents();
    }

  private:
    using Clock = std::chrono::steady_clock;
    MapLoadObserver* observer_;
    unsigned calls_ = 0;
    Clock::time_point last_ = Clock::now();
};

}  // namespace

int ProgressPosition(int layerIndex, int layerCount) {
    return tarvelin::RoundToInt32(static_cast<double>(layerIndex + 1) / (layerCount + 1) * 100);
}

std::vector<std::string> MapLoadReport::Warnings() const {
    std::vector<std::string> all = StyleWarnings;
    if (PlacesWarning) all.push_back(*PlacesWarning);
    return all;
}

std::string DataCheckMessage(int layerIndex) {
    return "Error load data  #" + std::to_string(layerIndex);
}

MapLoad LoadMap(const std::filesystem::path& dataFolder, MapLoadObserver* observer) {
    MapLoad load;
    TownMap& map = load.Map;
    MapLoadReport& report = load.Report;
    ThrottledPump pump(observer);
    // Without an observer there is nothing to pump: the load skips the call.
    const EventPump eventPump = observer ? EventPump([&pump] { pump(); }) : EventPump();
    try {
        map.SetNaming(ReadMapNaming(dataFolder));
    } catch (const LoadError& e) {
        // Names read by the wrong encoding would be shown garbled: nothing is loaded.
        report.LoadError = e.what();
        report.Fault = e.Fault();
        return load;
    }
    const int count = static_cast<int>(kLayerCount);
    for (int i = 0; i < count; ++i) {
        TLayer& layer = map.Layer(kLayerRoles[static_cast<size_t>(i)]);
        bool complete;
        try {
            complete = LoadLayer(layer, map, dataFolder, eventPump);
        } catch (const LoadError& e) {
            // The failed layer keeps what was read; later layers stay empty.
            report.LoadError = e.what();
            report.Fault = e.Fault();
            report.FailedLayer = i;
            break;
        }
        if (observer) observer->SetProgress(ProgressPosition(i, count));
        // A truncated geometry file is never a good one, even if the counts agree.
        if (!complete || layer.Names.size() != layer.Figures.size()) {
            const std::string message = DataCheckMessage(i);
            report.DataCheckMessages.push_back(message);
            if (observer) observer->ShowDataCheckMessage(i, message);
            report.TerminateRequested = true;
        }
    }
    report.StyleFaults = StyleFaults(map);
    for (const StyleFault& fault : report.StyleFaults)
        report.StyleWarnings.push_back(StyleWarning(fault));
    if (!report.LoadError) {
        PlacesLoad places = LoadPlaces(dataFolder, map.Encoding(), eventPump);
        report.PlacesWarning = std::move(places.warning);
        report.PlacesProblem = std::move(places.fault);
        if (places.places) map.SetPlaces(std::move(places.places));
    }
    return load;
}
