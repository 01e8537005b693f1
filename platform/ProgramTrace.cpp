/*
 * Prints timed trace lines once the constructor has found tracing switched on. MarkOnce filters
 * repeated steps through a set and hands new ones to Mark, which pairs the time since process
 * start with a raw monotonic reading. The switch is read at construction, so a later change of the
 * environment does not reach an existing object.
 */
#include "platform/ProgramTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace tarvelin {

namespace {

double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

ProgramTrace::ProgramTrace(std::string program) : program_(std::move(program)) {
    // Exactly "1" switches tracing on; "true" or "01" leaves it off.
    const char* value = std::getenv("TOWNMAP_TRACE");
    enabled_ = value && std::strcmp(value, "1") == 0;
}

double ProgramTrace::SinceProcessStart() {
#if defined(__linux__)
    // Field 22 of /proc/self/stat: the start in clock ticks since boot; the
    // boot clock counts from the same moment.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');  // the command name may hold blanks
    if (end == std::string::npos) return -1;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    // The text after the ')' starts at field 3, so the loop ends with field 22 in `field`.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    // At 100 ticks a second, 12345 ticks give 123450 ms.
    const double startMs = std::strtod(field.c_str(), nullptr) * 1e3 / static_cast<double>(ticks);
    return boot.tv_sec * 1e3 + boot.tv_nsec / 1e6 - startMs;
#else
    return -1;
#endif
}

void ProgramTrace::Mark(const std::string& step) const {
    if (!enabled_) return;
    std::fprintf(stderr, "%s: trace: %.1f ms since start: %s (monotonic %.3f ms)\n",
                 program_.c_str(), SinceProcessStart(), step.c_str(), MonotonicMs());
    std::fflush(stderr);
}

void ProgramTrace::MarkOnce(const std::string& step) {
    // With tracing off the set is not touched, so it does not grow.
    if (enabled_ && marked_.insert(step).second) Mark(step);
}

}  // namespace tarvelin
