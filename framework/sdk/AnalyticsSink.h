#pragma once
#include "framework/Namespace.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace framework {

/// One analytics parameter value: an integer, a boolean or a text.
using AnalyticsValue = std::variant<int, bool, std::string>;
/// Parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

/// Where analytics events go. The game runs with none installed; then nothing is reported.
class AnalyticsSink {
public:
  virtual ~AnalyticsSink() = default;
  /// Reports one event; delivery may be buffered.
  virtual void Report(const std::string& eventName, const AnalyticsParams& params) = 0;
  /// Sends buffered events now.
  virtual void Flush() = 0;

  /// The sink in use, or null.
  static AnalyticsSink* Current();
  /// Replaces the sink (null: no analytics). The previous one is flushed and dropped.
  static void Install(std::unique_ptr<AnalyticsSink> sink);
  /// Takes the sink out without flushing it, leaving none installed (a wrapper that passes every
  /// report on, such as the trace's, takes the sink this way and installs itself).
  static std::unique_ptr<AnalyticsSink> Release();
};

} // namespace framework
