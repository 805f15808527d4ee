#pragma once
#include "framework/Namespace.h"

#include <cstddef>
#include <functional>

namespace framework {

/// Saves that wait for their moment (the debounced writes) are listed here while they wait, so
/// that quitting, a signal or the app going to the background can write every one of them at
/// once instead of losing the last change.
class PendingSaves {
public:
  /// `writeNow` writes the waiting save and ends the wait (which removes it from the list).
  static int Add(std::function<void()> writeNow);
  static void Remove(int id);
  /// Writes every waiting save; returns how many there were.
  static int FlushAll();
  static size_t Count();
};

} // namespace framework
