#pragma once
#include "app/Namespace.h"
#include "framework/sdk/AnalyticsSink.h"

#include <functional>
#include <memory>

namespace app {

/// Passes every analytics report on to the sink that was installed before it (if any) and tells
/// the trace about it.
class TraceAnalyticsSink : public AnalyticsSink {
public:
  using Observer = std::function<void(const std::string& eventName, const AnalyticsParams& params)>;
  TraceAnalyticsSink(std::unique_ptr<AnalyticsSink> inner, Observer observer);

  void Report(const std::string& eventName, const AnalyticsParams& params) override;
  void Flush() override;
  /// Gives the wrapped sink back (the trace puts it back in place when it stops).
  std::unique_ptr<AnalyticsSink> TakeInner() { return std::move(_inner); }

private:
  std::unique_ptr<AnalyticsSink> _inner;
  Observer _observer;
};

} // namespace app
