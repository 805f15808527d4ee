#pragma once
#include <cstdint>

/// Which of the two weapon slots a weapon occupies.
enum class WeaponType : int32_t { Melee = 0, LightShooting = 1 };
