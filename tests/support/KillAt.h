#pragma once

// Kill tests: a piece of work run in a child process that is killed (SIGKILL) the moment it
// passes a named fault point, so a test stops the work exactly where it means to on any machine,
// however fast or loaded.

#include <functional>
#include <string>
#include <vector>

namespace test_support {

enum class KillOutcome {
  Killed,    // the child reached the point and was killed there
  Finished,  // the work ended without passing the point (as many times as asked)
  Failed,    // the work threw or the child ended otherwise
};

// Runs `work` in a forked child and kills it when it passes `point` for the `nth` time.
KillOutcome runKilledAt(const std::string& point, const std::function<void()>& work, int nth = 1);

// The fault points `work` passes, in order, run here in this process (repeats included).
std::vector<std::string> pointsPassed(const std::function<void()>& work);

}  // namespace test_support
