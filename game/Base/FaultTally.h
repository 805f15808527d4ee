#pragma once
#include "game/Base/Namespace.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The faults a loader finds in one file, logged as one error line per kind: the first one seen
/// in full, then how many more of that kind followed ("and 999,999 more"). A file with a million
/// bad entries gives a handful of lines, and the lines come out when the tally is flushed.
class FaultTally {
public:
  explicit FaultTally(std::string file) : _file(std::move(file)) {}
  ~FaultTally() { Flush(); }
  FaultTally(const FaultTally&) = delete;
  FaultTally& operator=(const FaultTally&) = delete;

  /// A fault of `kind` (any stable key); `message` is kept for the first one of the kind only.
  void Add(std::string_view kind, std::string message);
  /// Logs one line per kind seen since the last flush, in the order first seen.
  void Flush();
  /// Faults of every kind since the last flush.
  size_t Count() const;

  /// 1234567 as "1,234,567".
  static std::string Grouped(size_t n);

private:
  struct Kind {
    std::string key;
    std::string first;
    size_t more = 0;
  };
  std::string _file;
  std::vector<Kind> _kinds;
};

} // namespace game
