/*
 * Collects the event objects below this one, shows and hides them as a group, and announces on the
 * bus when all of them have been played. ShowEvent, HideEvent and CanBeUsed each run the one-time
 * collection first, so they also work before OnEnable has been called. After ShowEvent, Update
 * polls the objects until they are all played, then triggers the completion with the number given
 * through SetEventId.
 */
#include "game/Levels/InGameEvents/LevelEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Managers/InGameEventsManagerEvent.h"
#include "game/Players/PlayerData.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(LevelEvent);

namespace {
bool GateOpen(const PlayerData& record, int gateId) {
  return std::any_of(record.ProgressGatesInfos.begin(), record.ProgressGatesInfos.end(),
                     [gateId](const ProgressGatesInfo& g) { return g.AlreadyOpened && g.ProgressGatesId == gateId; });
}
} // namespace

void LevelEvent::Configure(const Config& cfg) { cfg.Get("_progressionGatesIdsToUnlock", _progressionGatesIdsToUnlock); }

void LevelEvent::OnEnable() { InitializeEvent(); }

void LevelEvent::InitializeEvent() {
  if (_initialized) return;
  // Set before the search, so the list is built once: an object switched on later does not join
  // the event.
  _initialized = true;
  // The scene may still be finishing its build: an object counts as active by its own flags.
  std::vector<IEventObject*> all;
  Object().GetAllInChildren<IEventObject>(all, true);
  for (IEventObject* o : all) {
    auto* c = dynamic_cast<Component*>(o);
    if (c && c->Enabled() && c->Object().IsActiveInTree())
      _objects.push_back(o);
    else if (c)
      Log::Warning("'{0}' (LevelEvent): the event object '{1}' is not on an active object; it is left out.",
                   Object().Path(), c->Object().Path());
  }
  if (_objects.empty())
    Log::Warning("'{0}' (LevelEvent): the event has no event objects; it is never chosen.", Object().Path());
}

void LevelEvent::ShowEvent() {
  InitializeEvent();
  for (IEventObject* o : _objects) o->Show();
  // The flags follow the objects' own reset, so the next Update does not complete on safes left
  // open from the last showing.
  _shown = true;
  _isCompleted = false;
}

void LevelEvent::HideEvent() {
  InitializeEvent();
  for (IEventObject* o : _objects) o->Hide();
}

bool LevelEvent::CanBeUsed() {
  InitializeEvent();
  // An all_of over no objects is true, so an empty event would complete in its first update after
  // being shown.
  if (_objects.empty()) return false;
  const PlayerData& record = PlayerData::Instance();
  // With no gates configured this is true, and the event is free from the start.
  return std::all_of(_progressionGatesIdsToUnlock.begin(), _progressionGatesIdsToUnlock.end(),
                     [&record](int id) { return GateOpen(record, id); });
}

bool LevelEvent::AllObjectsPlayed() {
  return std::all_of(_objects.begin(), _objects.end(), [](IEventObject* o) { return o->IsObjectPlayed(); });
}

void LevelEvent::Update() {
  if (!_shown || _isCompleted) return;
  _isCompleted = AllObjectsPlayed();
  if (_isCompleted) InGameEventsManagerEvent::Trigger(InGameEventsManagerEventType::InGameEventCompleted, _eventId);
}

} // namespace game
