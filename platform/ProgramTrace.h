#pragma once

// With TOWNMAP_TRACE=1 in the environment, a program says on standard error
// when it reaches a step of its work: the milliseconds since the process
// started (from the system's record of the start, to its clock tick) and
// the monotonic clock's reading, for a script that times the step from
// outside with the same clock:
//     townmap: trace: 212.4 ms since start: first map shown (monotonic 81234567.890 ms)
// Without it, nothing is printed and marking costs a test.

#include <set>
#include <string>

namespace tarvelin {

class ProgramTrace {
  public:
    // The program's name starts each line.
    explicit ProgramTrace(std::string program);
    bool Enabled() const { return enabled_; }
    void Mark(const std::string& step) const;
    // Marks `step` the first time it is reached only.
    void MarkOnce(const std::string& step);

    // Milliseconds of the monotonic clock since the process started.
    static double SinceProcessStart();

  private:
    std::string program_;
    bool enabled_ = false;
    std::set<std::string> marked_;  // the steps marked once so far
};

}  // namespace tarvelin
