/*
 * Holds the process-wide analytics sink in a function-local static.
 */
#include "framework/sdk/AnalyticsSink.h"

namespace framework {

namespace {
std::unique_ptr<AnalyticsSink>& Slot() {
  static std::unique_ptr<AnalyticsSink> sink;
  return sink;
}
} // namespace

AnalyticsSink* AnalyticsSink::Current() { return Slot().get(); }

void AnalyticsSink::Install(std::unique_ptr<AnalyticsSink> sink) {
  // Must come before the assignment, which destroys the old sink along with whatever it still
  // buffers.
  if (Slot()) Slot()->Flush();
  Slot() = std::move(sink);
}

std::unique_ptr<AnalyticsSink> AnalyticsSink::Release() { return std::move(Slot()); }

} // namespace framework
