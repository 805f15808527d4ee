#pragma once
#include "app/Namespace.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace app {

/// What the pieces of one run hang into it once its scene is built: what pausing does, the
/// sentences of the end-of-run summary and the conditions that end the run. One per run.
class RunControls {
public:
  using PauseHandler = std::function<void(bool paused)>;
  using SummaryFields = std::function<void(nlohmann::json& summary)>;

  RunControls();

  /// Replaces what Esc and focus loss do (default: time scale 0, restored on resume).
  /// A null handler restores the default.
  void SetPauseHandler(PauseHandler handler);
  const PauseHandler& GetPauseHandler() const { return _pause; }
  /// A sentence for the end-of-run summary (days, kills, caps...), asked once at the end.
  void AddSummaryLine(std::function<std::string()> line) { _summary.push_back(std::move(line)); }
  const std::vector<std::function<std::string()>>& SummaryLines() const { return _summary; }
  /// Fields for the machine-readable summary (--summary-json), set on its object once at the end.
  void AddSummaryFields(SummaryFields fields) { _fields.push_back(std::move(fields)); }
  const std::vector<SummaryFields>& SummaryFieldSetters() const { return _fields; }
  /// Checked after every frame; the run ends when any returns true (--days, a script's end).
  void AddStopCondition(std::function<bool()> condition) { _stop.push_back(std::move(condition)); }
  bool StopRequested() const;
  bool HasStopConditions() const { return !_stop.empty(); }

private:
  PauseHandler _pause;
  std::vector<std::function<std::string()>> _summary;
  std::vector<SummaryFields> _fields;
  std::vector<std::function<bool()>> _stop;
};

} // namespace app
