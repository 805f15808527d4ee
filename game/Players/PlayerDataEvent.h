#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

enum class PlayerDataEventType : int32_t { Loaded = 0, MoneySpentOnProgressGateChanged = 1, WeaponLevelBought = 2 };

/// Raised by the player record: loaded, money paid into a gate, a weapon level bought.
struct PlayerDataEvent {
  PlayerDataEventType EventType = PlayerDataEventType::Loaded;

  /// Writes the type into the shared instance and sends it.
  static void Trigger(PlayerDataEventType eventType);
};

} // namespace game
