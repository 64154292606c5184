/*
 * Holds one process-wide handler in an atomic pointer, so faultPoint calls whatever
 * setFaultHandler last stored, from any thread.
 */
#include "core/value/FaultPoint.h"

#include <atomic>

namespace tv {

namespace {
std::atomic<FaultHandler> installed{nullptr};
}

void setFaultHandler(FaultHandler handler) { installed.store(handler); }

void faultPoint(const char* point) {
  if (const FaultHandler handler = installed.load()) handler(point);
}

}  // namespace tv
