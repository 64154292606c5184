/*
 * Runs work in a forked child whose fault handler raises SIGKILL on the nth pass of a named point,
 * and reports from the parent how the child ended. pointsPassed instead installs a handler in this
 * process that records every point passed, and clears it again when the work ends or throws.
 */
#include "tests/support/KillAt.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "core/value/FaultPoint.h"

namespace test_support {

namespace {
// The child's target; set after the fork, so only the child ever reads it.
const char* targetPoint = nullptr;
int passesLeft = 0;

void killAtTarget(const char* point) {
  // Only passes of the target point count down. With nth = 2, the first pass leaves passesLeft at
  // 1 and the second reaches 0 and kills.
  if (targetPoint && std::strcmp(point, targetPoint) == 0 && --passesLeft == 0) raise(SIGKILL);
}

std::vector<std::string>* recorded = nullptr;
void record(const char* point) {
  if (recorded) recorded->emplace_back(point);
}
}  // namespace

KillOutcome runKilledAt(const std::string& point, const std::function<void()>& work, int nth) {
  const pid_t child = fork();
  if (child < 0) return KillOutcome::Failed;
  if (child == 0) {
    // The pointer stays valid because the child never leaves this call; it always ends by _exit or
    // by the signal.
    targetPoint = point.c_str();
    passesLeft = nth;
    tv::setFaultHandler(&killAtTarget);
    try {
      work();
    } catch (...) {
      // A throw ends the child with status 2, which the parent reports as Failed.
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return KillOutcome::Failed;
  // The kill is checked before a normal exit, so any other signal or a nonzero status falls
  // through to Failed.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return KillOutcome::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return KillOutcome::Finished;
  return KillOutcome::Failed;
}

std::vector<std::string> pointsPassed(const std::function<void()>& work) {
  std::vector<std::string> points;
  recorded = &points;
  tv::setFaultHandler(&record);
  try {
    work();
  } catch (...) {
    // The handler and the vector pointer are cleared before the exception goes on, so no later
    // point is recorded into a vector that is being destroyed.
    tv::setFaultHandler(nullptr);
    recorded = nullptr;
    throw;
  }
  tv::setFaultHandler(nullptr);
  recorded = nullptr;
  return points;
}

}  // namespace test_support
