#include "framework/sdk/FileAnalyticsSink.h"

#include "engine/core/Log.h"
#include "framework/save/SaveStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {
nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
  return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}
} // namespace

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file) : _path(std::move(file)) {}

FileAnalyticsSink::~FileAnalyticsSink() {
  if (_fd >= 0) ::close(_fd);
}

std::unique_ptr<FileAnalyticsSink> FileAnalyticsSink::InDataDir() {
  return std::make_unique<FileAnalyticsSink>(SaveStore::DataDir() / FileName);
}

bool FileAnalyticsSink::Open() {
  if (_fd >= 0) return true;
  if (_failed) return false;
  std::error_code ec;
  if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
  // Not through a link and not into a FIFO, which would hold the game until someone reads it.
  struct stat st {};
  const bool other = ::lstat(_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  _fd = other ? -1 : ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  const bool notRegular = other || (_fd >= 0 && (::fstat(_fd, &st) != 0 || !S_ISREG(st.st_mode)));
  if (notRegular && _fd >= 0) {
    ::close(_fd);
    _fd = -1;
  }
  if (_fd < 0) {
    // One line, then analytics are off for this run: the game must not stall on them.
    _failed = true;
    Log::Error("Analytics can't be written to '{0}' ({1}); events of this run are dropped.", _path.string(),
               notRegular ? "not a regular file" : std::strerror(errno));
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
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  size_t off = 0;
  while (off < text.size()) {
    const ssize_t n = ::write(_fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      _failed = true;
      Log::Error("Analytics can't be written to '{0}' ({1}); events of this run are dropped.", _path.string(),
                 std::strerror(errno));
      ::close(_fd);
      _fd = -1;
      return;
    }
    off += static_cast<size_t>(n);
  }
}

// Every line is written as it comes: nothing waits here.
void FileAnalyticsSink::Flush() {}

} // namespace framework
