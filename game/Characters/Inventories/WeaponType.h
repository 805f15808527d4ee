#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

/// Which of the two weapon slots a weapon occupies.
enum class WeaponType : int32_t { Melee = 0, LightShooting = 1 };

} // namespace game
