/*
 * Turns typed bus events into a type name plus a JSON object and passes them to one shared
 * receiver. For each listed event type, Watch registers an observer on that type's bus; when an
 * event arrives, the matching Fields overload builds the JSON and the receiver is called at once,
 * inside the raise. Start stores the receiver before adding the observers, and Stop removes the
 * observers before clearing it. A new event type needs a Fields overload, a type name and an entry
 * in the Watched list.
 */
#include "game/Debug/EventTrace.h"

#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "framework/character/Character.h"
#include "framework/events/CameraEvent.h"
#include "framework/events/CharacterEvents.h"
#include "framework/events/TimeScaleEvent.h"
#include "framework/health/Health.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponStateEvent.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"
#include "game/Debug/TraceValue.h"
#include "game/Levels/Enemies/SpawnAreasEvent.h"
#include "game/Managers/InGameEventsManagerEvent.h"
#include "game/Players/PlayerDataEvent.h"

namespace game {

using json = nlohmann::json;

namespace {
// A function-local static is built on first use, so the receiver exists however early Start or
// Active is called. Empty means that tracing is off.
EventTrace::Receiver& Target() {
  static EventTrace::Receiver r;
  return r;
}

// Null becomes JSON null, so the key stays in the event's fields. This overload also ends the
// template below, which turns a component into its scene object and calls it.
json PathOf(const SceneObject* o) { return o ? json(o->Path()) : json(nullptr); }
template <class C> json PathOf(const C* c) { return c ? PathOf(&c->Object()) : json(nullptr); }

// The enum's numeric value is the index, so the names must stay in the enum's order. A value past
// the end gives "?" instead of reading outside the array: with eight names, 7 is the last valid
// index and 8 gives "?". A negative value becomes a huge size_t and gives "?" too. The array-based
// overloads below work the same way.
const char* Name(WeaponInventoryEventType t) {
  static const char* names[] = {"InventoryLoaded", "Updated",
                                "Activate",        "AmmoChanged",
                                "SwitchWeapon",    "AmmoChangedInInventory",
                                "WeaponUnlocked",  "WeaponEquippedInInventory"};
  auto i = static_cast<size_t>(t);
  return i < std::size(names) ? names[i] : "?";
}
const char* Name(ResourcesInventoryEventType t) {
  static const char* names[] = {"InventoryLoaded", "ResourcesChanged", "BottleCapsChanged"};
  auto i = static_cast<size_t>(t);
  return i < std::size(names) ? names[i] : "?";
}
const char* Name(PlayerDataEventType t) {
  static const char* names[] = {"Loaded", "MoneySpentOnProgressGateChanged", "WeaponLevelBought"};
  auto i = static_cast<size_t>(t);
  return i < std::size(names) ? names[i] : "?";
}
// No "?" here: whatever is not ShowEvents is reported as InGameEventCompleted.
const char* Name(InGameEventsManagerEventType t) {
  return t == InGameEventsManagerEventType::ShowEvents ? "ShowEvents" : "InGameEventCompleted";
}
const char* Name(CameraEventType t) {
  static const char* names[] = {"SetTargetCharacter", "StartFollowing", "StopFollowing"};
  auto i = static_cast<size_t>(t);
  return i < std::size(names) ? names[i] : "?";
}

// The Fields overloads are picked by event type at compile time. Their keys are the text a trace
// reader sees, so renaming one changes the trace.
json Fields(const GameEvent& e) { return {{"EventName", std::string(e.EventName)}}; }
json Fields(const WeaponInventoryEvent& e) {
  return {{"InventoryEventType", Name(e.InventoryEventType)},
          {"WeaponInventory", PathOf(e.WeaponInventory)},
          {"SwitchWeaponId", e.SwitchWeaponId}};
}
json Fields(const ResourcesInventoryEvent& e) { return {{"InventoryEventType", Name(e.InventoryEventType)}}; }
json Fields(const PlayerDataEvent& e) { return {{"EventType", Name(e.EventType)}}; }
// The event's contents are not read; its arrival alone is reported as "Loaded".
json Fields(const SpawnAreasEvent&) { return {{"EventType", "Loaded"}}; }
json Fields(const InGameEventsManagerEvent& e) { return {{"EventType", Name(e.EventType)}, {"EventId", e.EventId}}; }
json Fields(const CharacterDeathEvent& e) {
  return {{"character", PathOf(e.character)}, {"isPlayer", e.isPlayer}, {"killer", PathOf(e.killer)}};
}
// The numbers are rounded to four decimals, so 33.333332 is written as 33.3333.
json Fields(const HealthChangeEvent& e) {
  return {{"health", PathOf(e.health)},
          {"previous", TraceValue::Round(e.previous)},
          {"current", TraceValue::Round(e.current)},
          {"maximum", TraceValue::Round(e.maximum)},
          {"amount", TraceValue::Round(e.amount)},
          {"crit", e.crit},
          {"instigator", PathOf(e.instigator)}};
}
json Fields(const CameraEvent& e) { return {{"EventType", Name(e.EventType)}, {"Target", PathOf(e.Target.Get())}}; }
json Fields(const TimeScaleEvent& e) {
  return {{"Method", e.Method == TimeScaleMethod::For ? "For" : "Unfreeze"},
          {"TimeScale", TraceValue::Round(e.TimeScale)},
          {"Duration", TraceValue::Round(e.Duration)},
          {"Infinite", e.Infinite}};
}
json Fields(const WeaponStateEvent& e) {
  return {{"weapon", PathOf(e.weapon)}, {"state", WeaponStateName(e.state)}, {"previous", WeaponStateName(e.previous)}};
}

template <class E> struct Watch {
  static void Observe(const E& e) {
    // The fields are built only when a receiver is set, which also covers a Start that was given
    // an empty function.
    if (Target()) Target()(TypeName(), Fields(e));
  }
  static const char* TypeName();
  static void Add() {
    // Removing first keeps a second Start from registering the same observer twice, which would
    // report each event twice.
    EventBus<E>::RemoveObserver(&Observe);
    EventBus<E>::AddObserver(&Observe);
  }
  static void Remove() { EventBus<E>::RemoveObserver(&Observe); }
};

// Stringizes the type, so the traced name is the exact C++ spelling. Each specialization must come
// before the code that first uses Watch for that type, and a watched type without one does not
// link.
#define SCRAPDAYS_TRACE_TYPE(T)                                                                                        \
  template <> const char* Watch<T>::TypeName() { return #T; }
SCRAPDAYS_TRACE_TYPE(GameEvent)
SCRAPDAYS_TRACE_TYPE(WeaponInventoryEvent)
SCRAPDAYS_TRACE_TYPE(ResourcesInventoryEvent)
SCRAPDAYS_TRACE_TYPE(PlayerDataEvent)
SCRAPDAYS_TRACE_TYPE(SpawnAreasEvent)
SCRAPDAYS_TRACE_TYPE(InGameEventsManagerEvent)
SCRAPDAYS_TRACE_TYPE(CharacterDeathEvent)
SCRAPDAYS_TRACE_TYPE(HealthChangeEvent)
SCRAPDAYS_TRACE_TYPE(CameraEvent)
SCRAPDAYS_TRACE_TYPE(TimeScaleEvent)
SCRAPDAYS_TRACE_TYPE(WeaponStateEvent)
#undef SCRAPDAYS_TRACE_TYPE

template <class... E> struct WatchAll {
  // The fold over the comma operator calls Add for each listed type, from left to right.
  static void Add() { (Watch<E>::Add(), ...); }
  static void Remove() { (Watch<E>::Remove(), ...); }
};
// Every event type raised on the bus; a new event type is added here to reach the trace.
using Watched = WatchAll<GameEvent, WeaponInventoryEvent, ResourcesInventoryEvent, PlayerDataEvent, SpawnAreasEvent,
                         InGameEventsManagerEvent, CharacterDeathEvent, HealthChangeEvent, CameraEvent, TimeScaleEvent,
                         WeaponStateEvent>;
} // namespace

void EventTrace::Start(Receiver receiver) {
  Target() = std::move(receiver);
  Watched::Add();
}

void EventTrace::Stop() {
  Watched::Remove();
  Target() = nullptr;
}

bool EventTrace::Active() { return static_cast<bool>(Target()); }

} // namespace game
