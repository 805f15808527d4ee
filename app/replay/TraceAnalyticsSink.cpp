/*
 * Hands a report to the observer first and then to the wrapped sink, skipping whichever is empty,
 * as the inner sink is after TakeInner.
 */
#include "app/replay/TraceAnalyticsSink.h"

namespace app {

TraceAnalyticsSink::TraceAnalyticsSink(std::unique_ptr<AnalyticsSink> inner, Observer observer)
    : _inner(std::move(inner)), _observer(std::move(observer)) {}

void TraceAnalyticsSink::Report(const std::string& eventName, const AnalyticsParams& params) {
  if (_observer) _observer(eventName, params);
  if (_inner) _inner->Report(eventName, params);
}

void TraceAnalyticsSink::Flush() {
  if (_inner) _inner->Flush();
}

} // namespace app
