/*
 * Keeps a component's live state in step with its flags and its object, and passes routines and
 * delayed calls to the current world with the component as owner. Changes go through RefreshLive,
 * which calls OnEnable or OnDisable when the combined result flips. Without a current world the
 * scheduling calls do nothing.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() {
  if (World* w = World::Current()) {
    w->Routines().StopAll(this);
    w->CancelCalls(this);
    w->Unregister(this);
  }
}

void Component::LogAbout(const SceneObject& object, LogLevel level, const char* type, const std::string& text) {
  Log::Write(level, fmt::format("'{0}' ({1}): {2}", object.Path(), type, text));
}

Transform& Component::GetTransform() const { return _object->GetTransform(); }
const std::string& Component::Name() const { return _object->Name(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  RefreshLive();
}

void Component::RefreshLive(SceneKey) { RefreshLive(); }

void Component::RefreshLive() {
  bool live = _created && _enabled && !_destroying && _object && _object->IsActiveInTree() && !_object->Building();
  if (live == _live) return;
  // Stored before the hook runs, so a hook that calls SetEnabled compares against the new state.
  _live = live;
  if (live) {
    OnEnable();
  } else {
    OnDisable();
    // Comes after OnDisable; StartRoutine already refuses new routines by then, because _live is
    // false.
    StopAllRoutines();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  World* w = World::Current();
  if (!w) return {};
  if (!_live) {
    Log::Warning("Routine couldn't be started because '{0}' ({1}) is not active.", Name(), TypeName());
    return {};
  }
  return w->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (World* w = World::Current()) w->Routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (World* w = World::Current()) w->Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  World* w = World::Current();
  return w && id && w->Routines().IsRunning(id);
}

// Unlike a routine, a delayed call can be made while inactive, and disabling does not cancel it.
void Component::CallLater(std::function<void()> fn, float seconds, bool unscaled) {
  if (World* w = World::Current()) w->CallLater(this, std::move(fn), seconds, unscaled);
}

void Component::CancelCalls() {
  if (World* w = World::Current()) w->CancelCalls(this);
}

} // namespace engine
