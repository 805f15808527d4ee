/*
 * Passes the event's calls on to the safe on the same object, which is looked up on creation and
 * cached. Without a safe, the object still switches on and off but never counts as played.
 */
#include "game/Levels/InGameEvents/SafeEventObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

REGISTER_COMPONENT(SafeEventObject);

void SafeEventObject::OnCreate() { Safe(); }

SafeWithLoot* SafeEventObject::Safe() {
  if (!_safe) _safe = Get<SafeWithLoot>();
  // IsObjectPlayed can be asked every frame, so the flag limits the error to one report.
  if (!_safe && !_reportedMissing) {
    _reportedMissing = true;
    Log::Error("'{0}' (SafeEventObject): the object has no SafeWithLoot; the event cannot use it.", Object().Path());
  }
  return _safe.Get();
}

bool SafeEventObject::IsObjectPlayed() {
  SafeWithLoot* safe = Safe();
  return safe && safe->Openned();
}

void SafeEventObject::Show() {
  // Reset before activation, so the safe appears already closed.
  if (SafeWithLoot* safe = Safe()) safe->OnEventReset();
  Object().SetActive(true);
}

void SafeEventObject::OnReset() {
  if (SafeWithLoot* safe = Safe()) safe->OnEventReset();
}

void SafeEventObject::Hide() {
  if (SafeWithLoot* safe = Safe()) safe->OnEventReset();
  Object().SetActive(false);
}

} // namespace game
