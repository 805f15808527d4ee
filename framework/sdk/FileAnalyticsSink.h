#pragma once
#include "framework/sdk/AnalyticsSink.h"

#include <filesystem>
#include <memory>

namespace framework {

/// Appends one JSON line per event ({"event": name, "params": {...}}, parameters in order) to a
/// file, each line in one write as the event happens, so that a killed run keeps every event it
/// sent and two runs appending to one file never cut into each other's lines.
class FileAnalyticsSink : public AnalyticsSink {
public:
  /// The file name inside the data folder.
  static constexpr const char* FileName = "analytics.jsonl";

  explicit FileAnalyticsSink(std::filesystem::path file);
  ~FileAnalyticsSink() override;
  /// A sink writing "analytics.jsonl" in the save store's data folder.
  static std::unique_ptr<FileAnalyticsSink> InDataDir();

  void Report(const std::string& eventName, const AnalyticsParams& params) override;
  void Flush() override;
  const std::filesystem::path& Path() const { return _path; }

private:
  bool Open();
  std::filesystem::path _path;
  int _fd = -1;
  bool _failed = false;
};

} // namespace framework
