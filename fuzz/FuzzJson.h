#pragma once
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

/// The start every reader target shares: the log kept quiet (the readers report every refusal,
/// millions of times over a run), the bytes parsed as JSON, and `run` given what parses.
template <class Run> int FuzzJson(const uint8_t* data, size_t size, Run run) {
  static const bool quiet = (Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!j.is_discarded()) run(j);
  return 0;
}
