#pragma once
#include "engine/core/Routine.h"
#include "game/Base/Namespace.h"

#include <functional>

namespace game {

/// The wait the two save files share: `write` runs once `timeToSave` (game time, which every
/// later request pushes on) has passed, or at once when forced. `inProgress` is true while the
/// routine waits and is cleared however it ends, also when it is stopped mid-wait, so that a
/// later request starts a new one. While it waits the save is listed with the pending saves:
/// `writeNow` (the owner ends the wait and writes) runs when the game quits or goes away.
Routine DebouncedWrite(bool& inProgress, const double& timeToSave, bool force, std::function<void()> write,
                       std::function<void()> writeNow);

} // namespace game
