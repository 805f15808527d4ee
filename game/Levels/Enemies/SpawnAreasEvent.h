#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

enum class SpawnAreasEventType : int32_t { Loaded = 0 };

/// Raised by the spawn-area manager when every enemy and loot area should build its day.
struct SpawnAreasEvent {
  SpawnAreasEventType EventType = SpawnAreasEventType::Loaded;

  static void Trigger(SpawnAreasEventType eventType);
};

} // namespace game
