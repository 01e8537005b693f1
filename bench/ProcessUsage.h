#pragma once

// What the whole process spent, every thread of it: CPU time and minor page
// faults. A benchmark's own CPU time counts only its main thread; these
// counters show what the helpers cost besides.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

struct ProcessUsage {
    double cpuMs = 0;
    double pageFaults = 0;

    static ProcessUsage Now() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return {ms(u.ru_utime) + ms(u.ru_stime), static_cast<double>(u.ru_minflt)};
    }
};

// Counters "process_cpu_ms" and "page_faults" per iteration since `start`.
inline void SetUsageCounters(benchmark::State& state, const ProcessUsage& start) {
    const ProcessUsage end = ProcessUsage::Now();
    state.counters["process_cpu_ms"] =
        benchmark::Counter(end.cpuMs - start.cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["page_faults"] =
        benchmark::Counter(end.pageFaults - start.pageFaults, benchmark::Counter::kAvgIterations);
}
