// From launch to the first map on the screen: the whole start-up (splash
// and load, the lists, the main window's set-up and its first render at the
// screen's size) on generated cities of 10,000, 200,000 and 1,000,000
// buildings, on the offscreen platform. The process's own start is not in it.
// Run: build/bin/tarvelin-bench-startup [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchCity.h"
#include "tests/support/IsolatedSettings.h"
#include "ui/Application.h"
#include "ui/Main.h"

using namespace tarvelin;

namespace {

TownApplication* app = nullptr;

// When each step of start-up is reached, for the counters.
class StepClock : public StartupObserver {
  public:
    explicit StepClock(std::chrono::steady_clock::time_point start) : last_(start) {}
    void Step(const std::string& name) override {
        const auto now = std::chrono::steady_clock::now();
        spans_.emplace_back(name, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    // Milliseconds from the step before to each step.
    const std::vector<std::pair<std::string, double>>& Spans() const { return spans_; }

  private:
    std::chrono::steady_clock::time_point last_;
    std::vector<std::pair<std::string, double>> spans_;
};

void BM_LaunchToFirstMap(benchmark::State& state) {
    const auto& folder = BenchCityFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        double renders = 0;
        StepClock clock(start);
        ProgramOptions options;
        options.dataFolder = folder;
        options.observer = &clock;
        options.whenRunning = [&] {
            // The event loop runs once the window is shown with its first map.
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TForm1*>(w)) {
                    renders = static_cast<double>(form->Display().RenderCount());
                    form->close();
                }
        };
        options.dialogRunner = [](QDialog&) { return 0; };
        RunProgram(*app, options);
        state.SetIterationTime(seconds);
        state.counters["renders"] = renders;
        // Where the time went, up to the event loop: the last run's steps, in ms.
        for (const auto& [step, ms] : clock.Spans()) {
            if (step == "shutdown") break;
            state.counters["ms to " + step] = ms;
        }
    }
}
BENCHMARK(BM_LaunchToFirstMap)
    ->Arg(10000)
    ->Arg(200000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The view each run stores goes to a store of its own, never the user's.
    const IsolatedSettings settings;
    TownApplication application(argc, argv);
    app = &application;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
