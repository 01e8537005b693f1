#include "model/MapLoader.h"

#include <chrono>

#include "model/LoadLayer.h"
#include "model/PlaceLoad.h"
#include "model/Rounding.h"
#include "model/StyleCheck.h"

namespace tarvelin {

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

namespace {

// A load error as the report keeps it: its message and its parts.
struct LoadFailure {
    std::string text;
    LoadFault fault;
};

// One layer's load in jobs of its own, one for each file: what they read and
// how they ended.
struct LayerLoad {
    MapBounds bounds;  // widened from 0 by this layer's points alone
    bool complete = false;
    std::optional<LoadFailure> geometryError, namesError;
    NameList names;
    std::vector<StyleFault> styleFaults;  // of what it read
    std::future<void> geometryDone, namesDone;
};

// Every job has ended once this goes, however the load ends: they write to the map.
struct JobsEnded {
    std::vector<LayerLoad>& loads;
    ~JobsEnded() {
        for (LayerLoad& l : loads)
            for (std::future<void>* done : {&l.geometryDone, &l.namesDone})
                if (done->valid()) done->wait();
    }
};

// Runs `read`, keeping a load error's message and parts in `error`.
template <class Read>
void Keeping(std::optional<LoadFailure>& error, Read read) {
    try {
        read();
    } catch (const LoadError& e) {
        error = LoadFailure{e.what(), e.Fault()};
    }
}

}  // namespace

MapLoad LoadMap(const std::filesystem::path& dataFolder, MapLoadObserver* observer,
                const StartJob& start) {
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
    std::vector<LayerLoad> loads(kLayerCount);
    auto layerAt = [&map](int i) -> TLayer& {
        return map.Layer(kLayerRoles[static_cast<size_t>(i)]);
    };
    auto readGeometry = [&](int i, const EventPump& layerPump) {
        LayerLoad& l = loads[static_cast<size_t>(i)];
        Keeping(l.geometryError, [&] {
            l.complete = LoadLayerGeometry(layerAt(i), l.bounds, dataFolder, layerPump);
        });
        l.styleFaults = StyleFaults(layerAt(i));
    };
    auto readNames = [&](int i) {
        LayerLoad& l = loads[static_cast<size_t>(i)];
        Keeping(l.namesError, [&] {
            l.names = LoadLayerNames(layerAt(i).Name, layerAt(i).NamesEncoding, dataFolder);
        });
    };
    const JobsEnded ended{loads};  // before what the jobs use goes
    if (start)
        for (int i = 0; i < count; ++i) {
            LayerLoad& l = loads[static_cast<size_t>(i)];
            l.geometryDone = start([&readGeometry, i] { readGeometry(i, {}); });
            l.namesDone = start([&readNames, i] { readNames(i); });
        }
    for (int i = 0; i < count; ++i) {
        LayerLoad& l = loads[static_cast<size_t>(i)];
        if (!start) {
            readGeometry(i, eventPump);
            if (!l.geometryError) readNames(i);
        } else {
            for (std::future<void>* done : {&l.geometryDone, &l.namesDone}) {
                while (done->wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
                    if (observer) observer->ProcessPendingEvents();
                done->get();  // an error other than a load error goes on from here
            }
        }
        TLayer& layer = layerAt(i);
        map.Include(l.bounds);
        report.StyleFaults.insert(report.StyleFaults.end(), l.styleFaults.begin(),
                                  l.styleFaults.end());
        // The names file is read only after a good geometry file.
        const std::optional<LoadFailure>& error = l.geometryError ? l.geometryError : l.namesError;
        if (!error) {
            layer.Names = std::move(l.names);
        } else {
            // The failed layer keeps what was read; later layers stay empty.
            report.LoadError = error->text;
            report.Fault = error->fault;
            report.FailedLayer = i;
            for (int later = i + 1; later < count; ++later) {
                LayerLoad& rest = loads[static_cast<size_t>(later)];
                for (std::future<void>* done : {&rest.geometryDone, &rest.namesDone})
                    if (done->valid()) done->wait();
                map.ClearLayer(kLayerRoles[static_cast<size_t>(later)]);
            }
            break;
        }
        if (observer) observer->SetProgress(ProgressPosition(i, count));
        // A truncated geometry file is never a good one, even if the counts agree.
        if (!l.complete || layer.Names.size() != layer.Figures.size()) {
            const std::string message = DataCheckMessage(i);
            report.DataCheckMessages.push_back(message);
            if (observer) observer->ShowDataCheckMessage(i, message);
            report.TerminateRequested = true;
        }
    }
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

}  // namespace tarvelin
