#pragma once
#include "framework/Namespace.h"

namespace framework {

class Weapon;

/// The steps of a weapon's use cycle and of its reload.
enum class WeaponState {
  Idle = 0,
  Start = 1,
  DelayBeforeUse = 2,
  Use = 3,
  DelayBetweenUses = 4,
  Stop = 5,
  ReloadStart = 6,
  Reload = 7,
  ReloadStop = 8,
};

const char* WeaponStateName(WeaponState s);

/// Raised on the bus at every state change of every weapon; listeners check `weapon`.
struct WeaponStateEvent {
  Weapon* weapon = nullptr;
  WeaponState state = WeaponState::Idle;
  WeaponState previous = WeaponState::Idle;
};

} // namespace framework
