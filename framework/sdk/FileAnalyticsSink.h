#pragma once
#include "framework/sdk/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace framework {

/// Appends one JSON line per event ({"event": name, "params": {...}}, parameters in order) to a
/// file; lines reach the disk on Flush, when the buffer fills, and when the sink goes away.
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
  std::ofstream _out;
  bool _failed = false;
};

} // namespace framework
