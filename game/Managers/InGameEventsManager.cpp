/*
 * Decides which of the scene's level events are current and gives each of those a pooled direction
 * indicator. OnAwake builds the pool and numbers the events; after that the "Load", "Refill" and
 * "RefillAreaEnabled" events, or a direct call, lead to InitializeEvent, which adds an entry to
 * _currentEvents with its indicator still blank. ShowIndicator later gives it icon and colour.
 * Entries leave the list through HideActiveEvents or the timed sweep, and an event has at most one
 * entry at a time.
 */
#include "game/Managers/InGameEventsManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/pool/IdleInstances.h"
#include "framework/pool/ObjectPool.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(InGameEventsManager);

namespace {
// Stage 4 still counts as tutorial; 5 is the first value that passes.
bool TutorialOver() { return PlayerData::Instance().TutorialStage > InGameEventsManager::LastTutorialStage; }

void SwitchOff(EventInfo& info) {
  if (EventIndicator* indicator = info.Indicator.Get()) indicator->Object().SetActive(false);
}
} // namespace

InGameEventsManager::InGameEventsManager() {
  // The events belong to this scene: a manager kept across loads would point at destroyed ones.
  _persistent = false;
}

void InGameEventsManager::Configure(const Config& cfg) {
  Singleton::Configure(cfg);
  cfg.Get("_eventIndicator", _eventIndicator);
  if (!cfg.Get("_questTypeInformations", _questTypeInformations) || _questTypeInformations.empty()) {
    cfg.Error("_questTypeInformations", "is not set; events show no icons and the quest panel no lines");
    return;
  }
  _infos = Assets::Load<QuestTypeInformations>(_questTypeInformations);
  if (_infos && !_infos->Problems().empty())
    Log::Error("'{0}': {1}.", Assets::FileOf(_questTypeInformations), _infos->Problems());
}

void InGameEventsManager::OnAwake() {
  BuildIndicatorPool();
  RegisterLevelEvents();
  _currentEvents.clear();
  // Ids are unique and an event is current at most once, so _currentEvents never outgrows this
  // reserve and adding an entry does not move the others.
  _currentEvents.reserve(_levelEvents.size());
  _candidates.reserve(_levelEvents.size());
}

void InGameEventsManager::BuildIndicatorPool() {
  if (_eventIndicator.empty()) {
    Log::Error("'{0}' (InGameEventsManager): no indicator template is set; no event can be started.", Object().Path());
    return;
  }
  // Names the holder after the last part of the template id. Without a slash find_last_of returns
  // npos, and npos + 1 wraps to 0, so the whole id is used.
  SceneObject& holder = Object().CreateChild(_eventIndicator.substr(_eventIndicator.find_last_of('/') + 1) + "_Pooler");
  ObjectPool& pool = holder.Add<ObjectPool>();
  pool.PooledTemplate = _eventIndicator;
  pool.PoolSize = IndicatorPoolSize;
  pool.CanGrow = true;
  pool.KeepIdleUnderPool = true;
  pool.FillObjectPool();
  _pooler = &pool;
}

void InGameEventsManager::RegisterLevelEvents() {
  World* world = World::Current();
  if (!world) return;
  // The scene is still finishing its build while managers are created: an event counts as
  // active by its own flags, not yet by its enabled state.
  int n = 0;
  for (ILevelEvent* e : world->GetScene().FindAll<ILevelEvent>(false)) {
    auto* c = dynamic_cast<Component*>(e);
    if (!c || !c->Enabled() || c->Destroying() || !c->Object().IsActiveInTree()) continue;
    // Numbers start at 1 and follow the scene's search order, and skipped events use none up, so
    // an id holds only for this build of the scene. If two events report the same id, the first
    // keeps it.
    e->SetEventId(++n);
    if (!Registered(e->EventId())) _levelEvents.emplace_back(e->EventId(), e);
  }
}

ILevelEvent* InGameEventsManager::Registered(int eventId) const {
  for (const auto& [id, e] : _levelEvents)
    if (id == eventId) return e;
  return nullptr;
}

bool InGameEventsManager::IsCurrent(int eventId) const {
  return std::any_of(_currentEvents.begin(), _currentEvents.end(),
                     [eventId](const auto& p) { return p.first == eventId; });
}

void InGameEventsManager::OnEnable() {
  for (const auto& [id, e] : _levelEvents) e->HideEvent();
  EventBus<GameEvent>::Add(this);
  EventBus<InGameEventsManagerEvent>::Add(this);
}

void InGameEventsManager::OnDisable() {
  EventBus<GameEvent>::Remove(this);
  EventBus<InGameEventsManagerEvent>::Remove(this);
}

void InGameEventsManager::OnEvent(const GameEvent& e) {
  if (e.EventName == "Refill") {
    // The old day's entries must go first: InitializeEvent refuses an event that is still current,
    // so one drawn two days running would be left out. The new indicators stay blank until
    // ShowEventIndicators is called.
    HideActiveEvents();
    ChooseNewRandomEventsForDay();
  } else if (e.EventName == "Load") {
    HideActiveEvents();
    StartRoutine(ChooseAfterLoad());
  } else if (e.EventName == "RefillAreaEnabled") {
    OnRefillAreaEnabled();
  }
}

Routine InGameEventsManager::ChooseAfterLoad() {
  co_await WaitSeconds(LoadDelay);
  ChooseNewRandomEventsForDay();
  ShowEventIndicators();
}

void InGameEventsManager::OnEvent(const InGameEventsManagerEvent& e) {
  if (e.EventType != InGameEventsManagerEventType::InGameEventCompleted) return;
  // Only the indicator goes dark here; the entry stays in the list until SweepCompleted or
  // HideActiveEvents removes it.
  for (auto& [id, info] : _currentEvents)
    if (id == e.EventId) SwitchOff(info);
}

SceneObject* InGameEventsManager::CharacterObject() {
  GameplayManager* manager = GameplayManager::Instance();
  Character* character = manager ? manager->GetPlayersCharacter() : nullptr;
  return character ? &character->Object() : nullptr;
}

EventIndicator* InGameEventsManager::TakeIndicator(SceneObject* character) {
  ObjectPool* pool = _pooler.Get();
  SceneObject* o = pool ? pool->GetPooledObject() : nullptr;
  if (!o) return nullptr;
  if (IdleInstances* idle = pool->Waiting()) idle->Take();
  EventIndicator* indicator = o->Get<EventIndicator>();
  if (!indicator) {
    Log::Error("'{0}' (InGameEventsManager): the indicator template '{1}' has no EventIndicator.", Object().Path(),
               _eventIndicator);
    return nullptr;
  }
  // An indicator may still hang where its last use left it, so parent and local pose are set anew
  // each time. Without a character it hangs under the manager.
  o->SetParent(character ? character : &Object(), false);
  o->GetTransform().SetLocalPosition(Vec3(0));
  o->GetTransform().SetLocalRotation(math::Identity);
  return indicator;
}

// Makes an event current, or returns null when the id is unknown, already current or no indicator
// can be had. The pointer leads into _currentEvents, where a removal shifts entries, so callers
// use it at once and do not keep it.
EventInfo* InGameEventsManager::InitializeEvent(int eventId, SceneObject* character) {
  ILevelEvent* levelEvent = Registered(eventId);
  // Without indicators no event can be started (the missing template was reported at creation).
  if (!levelEvent || IsCurrent(eventId) || !_pooler) return nullptr;
  levelEvent->ShowEvent();
  EventIndicator* indicator = TakeIndicator(character);
  if (!indicator) return nullptr;
  EventInfo info;
  info.Event = levelEvent;
  info.Indicator = indicator;
  indicator->UpdateIndicatorTarget(levelEvent->GetEventPointTransform());
  indicator->Object().SetActive(true);
  // Active and aimed but blank, so a day's events can be chosen before their icons are due;
  // ShowIndicator fills it in.
  indicator->Hide();
  _currentEvents.emplace_back(eventId, info);
  return &_currentEvents.back().second;
}

std::vector<int> InGameEventsManager::GetRandomEventsToShow() {
  _candidates.clear();
  for (const auto& [id, e] : _levelEvents)
    if (e->QuestType() == QuestType::RandomEvent && e->CanBeUsed()) _candidates.push_back(e);
  const int n = std::min(static_cast<int>(_candidates.size()), RandomEventsPerDay);
  std::vector<int> chosen;
  for (int i = 0; i < n; ++i) {
    // Range must leave out its upper bound for the index to be valid. With five candidates the
    // first draw is from 0 to 4 and, after the erase, the second from 0 to 3, so no event is drawn
    // twice.
    const int index = Rng::Main().Range(0, static_cast<int>(_candidates.size()));
    chosen.push_back(_candidates[static_cast<size_t>(index)]->EventId());
    _candidates.erase(_candidates.begin() + index);
  }
  return chosen;
}

void InGameEventsManager::ChooseNewRandomEventsForDay() {
  if (!TutorialOver()) return;
  SceneObject* character = CharacterObject();
  for (int id : GetRandomEventsToShow()) InitializeEvent(id, character);
  // Raised even when nothing could be drawn, but not during the tutorial. Id 0 names no event, as
  // numbering starts at 1.
  InGameEventsManagerEvent::Trigger(InGameEventsManagerEventType::ShowEvents, 0);
}

void InGameEventsManager::OnRefillAreaEnabled() {
  if (!TutorialOver()) return;
  auto refill = std::find_if(_levelEvents.begin(), _levelEvents.end(),
                             [](const auto& p) { return p.second->QuestType() == QuestType::NeedRefill; });
  if (refill == _levelEvents.end()) return;
  if (EventInfo* info = InitializeEvent(refill->first, CharacterObject())) ShowIndicator(*info);
}

// Does not ask TutorialOver, since the tutorial's own stages come in this way.
void InGameEventsManager::AddCustomEvent(ILevelEvent& levelEvent) {
  if (EventInfo* info = InitializeEvent(levelEvent.EventId(), CharacterObject())) ShowIndicator(*info);
}

const QuestTypeInformation* InGameEventsManager::GetEventInfoByQuestType(QuestType questType) const {
  return _infos ? _infos->GetQuestInfoByType(questType) : nullptr;
}

void InGameEventsManager::ShowIndicator(EventInfo& info) {
  EventIndicator* indicator = info.Indicator.Get();
  if (!indicator || !info.Event) return;
  const QuestType type = info.Event->QuestType();
  if (const QuestTypeInformation* data = GetEventInfoByQuestType(type)) {
    indicator->Show(data->IndicatorSprite(), data->QuestSpriteColor());
    return;
  }
  // Without its information the event still counts; its indicator simply shows nothing.
  auto& reported = _reportedMissingInfo[static_cast<size_t>(type) % _reportedMissingInfo.size()];
  // The flag's index is the type's value modulo 10, which keeps it inside the array; once set,
  // later calls for that type stay quiet.
  if (!reported)
    Log::Warning("'{0}' (InGameEventsManager): quest type {1} has no information in '{2}'; its events show no icon.",
                 Object().Path(), QuestTypeName(type), _questTypeInformations);
  reported = true;
}

void InGameEventsManager::ShowEventIndicators() {
  for (auto& [id, info] : _currentEvents) ShowIndicator(info);
}

std::vector<EventInfo> InGameEventsManager::GetCurrentEvents() const {
  std::vector<EventInfo> out;
  out.reserve(_currentEvents.size());
  for (const auto& [id, info] : _currentEvents) out.push_back(info);
  return out;
}

void InGameEventsManager::HideActiveEvents() {
  for (auto& [id, info] : _currentEvents) {
    SwitchOff(info);
    // Indicators leave the character before the list is cleared, since afterwards nothing here
    // could find them.
    if (EventIndicator* indicator = info.Indicator.Get()) indicator->Object().SetParent(&Object(), false);
    info.Event = nullptr;
  }
  _currentEvents.clear();
  // Runs over the registered events, not just the current ones, so random events already swept as
  // completed are hidden too. Other quest types keep their state.
  for (const auto& [id, e] : _levelEvents)
    if (e->QuestType() == QuestType::RandomEvent) e->HideEvent();
}

void InGameEventsManager::Update() {
  if (Time::GameTime() < _timeToCheck) return;
  SweepCompleted();
  // Counted from now, not from the time that was due: a sweep due at 10.5 that runs at 10.6 sets
  // the next for 11.1, so a long frame is followed by one sweep, not several.
  _timeToCheck = Time::GameTime() + CheckInterval;
}

void InGameEventsManager::SweepCompleted() {
  // An event may be swept before its completion is announced (a tutorial stage announces a frame
  // later); its indicator goes with it, or it would ride on the character for good.
  std::erase_if(_currentEvents, [](auto& p) {
    if (!p.second.Event || !p.second.Event->IsCompleted()) return false;
    SwitchOff(p.second);
    return true;
  });
}

} // namespace game
