/*
 * Folds repeated faults into one entry per kind, so memory and log lines grow with the kinds, not
 * with the faults.
 */
#include "game/Base/FaultTally.h"

#include "engine/core/Log.h"

namespace game {

void FaultTally::Add(std::string_view kind, std::string message) {
  for (Kind& k : _kinds)
    if (k.key == kind) {
      ++k.more;
      return;
    }
  _kinds.push_back({std::string(kind), std::move(message), 0});
}

void FaultTally::Flush() {
  for (const Kind& k : _kinds) {
    if (k.more == 0)
      Log::Error("{0}: {1}.", _file, k.first);
    else
      Log::Error("{0}: {1} (and {2} more like it).", _file, k.first, Grouped(k.more));
  }
  _kinds.clear();
}

size_t FaultTally::Count() const {
  size_t n = 0;
  for (const Kind& k : _kinds) n += 1 + k.more;
  return n;
}

std::string FaultTally::Grouped(size_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left, this one included, are a multiple of three: 1234567
    // breaks with six and with three left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

} // namespace game
