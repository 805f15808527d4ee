#pragma once
#include "framework/sdk/AnalyticsSink.h"

namespace framework {

/// Accepts every event and keeps none (--no-analytics).
class NullAnalyticsSink : public AnalyticsSink {
public:
  void Report(const std::string&, const AnalyticsParams&) override {}
  void Flush() override {}
};

} // namespace framework
