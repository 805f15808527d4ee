#pragma once
#include "app/Namespace.h"

#include <filesystem>
#include <string>

namespace app {

/// The one instance that may write into a data folder holds this lock: an advisory lock on the
/// folder itself (no file is made for it), released by the system however the process ends. A
/// second instance on the same folder does not get it and runs without saving.
class DataDirLock {
public:
  /// Tries once, never waits.
  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  bool Held() const { return _held; }
  /// Why the lock was not taken, for the one line the run logs.
  const std::string& Reason() const { return _reason; }

private:
  int _fd = -1;
  bool _held = false;
  std::string _reason;
};

} // namespace app
