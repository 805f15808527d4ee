#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <string>

namespace game {

/// One carried resource in the inventory file.
struct SerializedResources {
  /// The definition's ResourceId.
  std::string ResourceId;
  /// Amount carried.
  int32_t Quantity = 0;

  bool operator==(const SerializedResources&) const = default;
};

} // namespace game
