#pragma once

// The common frame of the command-line tools' main: nothing a map or an
// argument holds may end a tool by a signal. Anything unforeseen is one line
// on standard error, naming the tool, and a failure status.

#include <cstdio>
#include <exception>

template <class Run>
int GuardedMain(const char* tool, Run run) {
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected error\n", tool);
    }
    return 1;
}
