#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// Money paid into one progression gate, and whether it has opened.
struct ProgressGatesInfo {
  int ProgressGatesId = 0;
  /// Bottle caps paid in so far.
  int ProgressGateSpendMoney = 0;
  bool AlreadyOpened = false;

  bool operator==(const ProgressGatesInfo&) const = default;
};

} // namespace game
