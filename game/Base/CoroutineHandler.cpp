/*
 * Provides one shared component on a persistent object to run routines for code that has no
 * component of its own.
 */
#include "game/Base/CoroutineHandler.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace game {

REGISTER_COMPONENT(CoroutineHandler);

CoroutineHandler* CoroutineHandler::instance() {
  // A disabled runner is passed over even if its object still exists, so new routines do not start
  // on it.
  if (CoroutineHandler* live = _instance.Get(); live && live->IsActiveAndEnabled()) return live;
  World* world = World::Current();
  if (!world) return nullptr;
  SceneObject& obj = world->GetScene().Create("CoroutineHandler");
  obj.SetPersistent(true);
  _instance = &obj.Add<CoroutineHandler>();
  return _instance.Get();
}

RoutineId CoroutineHandler::StartStaticCoroutine(Routine routine) {
  CoroutineHandler* runner = instance();
  return runner ? runner->StartRoutine(std::move(routine)) : RoutineId{};
}

void CoroutineHandler::OnDisable() { Destroy(&Object()); }

} // namespace game
