#include "framework/sdk/FileAnalyticsSink.h"

#include "engine/core/Log.h"
#include "framework/save/SaveStore.h"

#include <nlohmann/json.hpp>

namespace framework {

namespace {
nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
  return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}
} // namespace

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file) : _path(std::move(file)) {}

FileAnalyticsSink::~FileAnalyticsSink() { Flush(); }

std::unique_ptr<FileAnalyticsSink> FileAnalyticsSink::InDataDir() {
  return std::make_unique<FileAnalyticsSink>(SaveStore::DataDir() / FileName);
}

bool FileAnalyticsSink::Open() {
  if (_out.is_open()) return true;
  if (_failed) return false;
  std::error_code ec;
  if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
  _out.open(_path, std::ios::out | std::ios::app | std::ios::binary);
  if (!_out) {
    // One line, then analytics are off for this run: the game must not stall on them.
    _failed = true;
    Log::Error("Analytics can't be written to '{0}'; events of this run are dropped.", _path.string());
    return false;
  }
  return true;
}

void FileAnalyticsSink::Report(const std::string& eventName, const AnalyticsParams& params) {
  if (!Open()) return;
  nlohmann::ordered_json line;
  line["event"] = eventName;
  nlohmann::ordered_json& p = line["params"] = nlohmann::ordered_json::object();
  for (auto& [key, value] : params) p[key] = ToJson(value);
  // Invalid UTF-8 in a parameter is replaced rather than thrown.
  _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void FileAnalyticsSink::Flush() {
  if (_out.is_open()) _out.flush();
}

} // namespace framework
