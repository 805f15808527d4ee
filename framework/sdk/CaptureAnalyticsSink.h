#pragma once
#include "framework/sdk/AnalyticsSink.h"

#include <string>
#include <vector>

namespace framework {

/// Keeps every reported event in memory, for tests and the headless summary.
class CaptureAnalyticsSink : public AnalyticsSink {
public:
  struct Event {
    std::string name;
    AnalyticsParams params;
    /// Flushes that had happened before this event was reported.
    int flushesBefore = 0;
  };

  void Report(const std::string& eventName, const AnalyticsParams& params) override;
  void Flush() override { ++_flushes; }

  const std::vector<Event>& Events() const { return _events; }
  /// Events with this name, in the order reported.
  std::vector<Event> Named(const std::string& name) const;
  int Flushes() const { return _flushes; }
  void Clear();

private:
  std::vector<Event> _events;
  int _flushes = 0;
};

} // namespace framework
