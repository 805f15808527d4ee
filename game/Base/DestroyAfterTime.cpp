/*
 * Reads the delay from the config and passes it to the engine's timed destroy when the component
 * starts.
 */
#include "game/Base/DestroyAfterTime.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace game {

REGISTER_COMPONENT(DestroyAfterTime);

void DestroyAfterTime::Configure(const Config& cfg) { cfg.Get("_time", _time); }

void DestroyAfterTime::OnStart() { Destroy(&Object(), _time); }

} // namespace game
