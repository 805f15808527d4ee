/*
 * Records reported events in memory, each stamped with the number of flushes seen so far.
 */
#include "framework/sdk/CaptureAnalyticsSink.h"

namespace framework {

void CaptureAnalyticsSink::Report(const std::string& eventName, const AnalyticsParams& params) {
  _events.push_back({eventName, params, _flushes});
}

std::vector<CaptureAnalyticsSink::Event> CaptureAnalyticsSink::Named(const std::string& name) const {
  std::vector<Event> out;
  for (auto& e : _events)
    if (e.name == name) out.push_back(e);
  return out;
}

void CaptureAnalyticsSink::Clear() {
  _events.clear();
  // Reset with the list, so flushesBefore counts from the last clear.
  _flushes = 0;
}

} // namespace framework
