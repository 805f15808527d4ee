#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class SceneObject;
class Transform;
class Config;
class Collider;

/// Opens the lifecycle members of components and objects to the code that drives them: the
/// scene tree, the world and the template builder. Components cannot make one.
class SceneKey {
  friend class SceneObject;
  friend class Scene;
  friend class World;
  friend class Templates;
  SceneKey() = default;
};

/// Declares a component type's name inside its class: SCRAPDAYS_COMPONENT(Inventory)
#define SCRAPDAYS_COMPONENT(Type)                                                                                      \
public:                                                                                                                \
  static constexpr const char* StaticTypeName = #Type;                                                                 \
  const char* TypeName() const override { return StaticTypeName; }                                                     \
  uint8_t FrameHooks() const override { return ::engine::FrameHooksOf<Type>(); }                                       \
                                                                                                                       \
private:

/// The per-frame hooks a component type has its own code for (bits): the world's frame calls only
/// those, instead of every hook of every component. HookTriggers: any of the trigger events.
enum FrameHook : uint8_t { HookPhysicsStep = 1, HookUpdate = 2, HookAfterUpdate = 4, HookTriggers = 8, HookAll = 15 };

/// Behaviour attached to a scene object. Hooks run in this order for an object created active:
/// OnCreate (once), OnEnable, then OnStart before the first Update. Disabling the component or
/// deactivating its object (or a parent) runs OnDisable; destruction runs OnDisable, OnDestroy.
class Component : public HandleOwner {
public:
  Component() = default;
  ~Component() override;

  virtual const char* TypeName() const = 0;
  /// FrameHook bits; every hook for a type that doesn't declare itself with SCRAPDAYS_COMPONENT.
  virtual uint8_t FrameHooks() const { return HookAll; }
  /// Reads configured fields from a template or scene entry.
  virtual void Configure(const Config&) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void Update() {}
  virtual void PhysicsStep() {}
  virtual void AfterUpdate() {}
  virtual void OnDestroy() {}
  /// A message sent by name to the whole object (SceneObject::SendNamedMessage).
  virtual void OnMessage(const std::string&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  /// Logs one line about this component: "'<object path>' (<type>): <text>". `type` is
  /// StaticTypeName to name the class whose code reports (the same text for every subclass), or
  /// TypeName() to name the actual type.
  template <class... A> void LogError(const char* type, fmt::format_string<A...> f, A&&... a) const {
    LogAbout(Object(), LogLevel::Error, type, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> void LogWarning(const char* type, fmt::format_string<A...> f, A&&... a) const {
    LogAbout(Object(), LogLevel::Warning, type, fmt::format(f, std::forward<A>(a)...));
  }
  /// The same line for any object, for code that reports about a component it is building.
  static void LogAbout(const SceneObject& object, LogLevel level, const char* type, const std::string& text);

  SceneObject& Object() const { return *_object; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, created, not being destroyed, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const { return _live; }
  bool Started() const { return _started; }

  template <class T> T* Get() const;
  template <class T> T* GetInParents() const;
  template <class T> T* GetInChildren(bool includeInactive = false) const;

  /// Starts a timed routine owned by this component; it stops when the component is disabled
  /// or destroyed. Returns an empty id (and logs) if the component is not active.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  /// Calls `fn` after `seconds` of game time (unscaled time if asked), unless the component is
  /// destroyed first or CancelCalls is called.
  void CallLater(std::function<void()> fn, float seconds, bool unscaled = false);
  void CancelCalls();

  bool Created() const { return _created; }
  bool Destroying() const { return _destroying; }
  /// Whether its type has code of its own for a trigger event: the collision world passes the
  /// others by (a crowd walking through a trigger area sends it every step to every component).
  bool HearsTriggers() const { return (_hooks & HookTriggers) != 0; }

  /// State changes driven by the scene.
  void RefreshLive(SceneKey);
  void MarkCreated(SceneKey) { _created = true; }
  void MarkStarted(SceneKey) { _started = true; }
  void MarkDestroying(SceneKey) { _destroying = true; }
  void Attach(SceneObject* o, SceneKey) {
    _object = o;
    _hooks = FrameHooks();
  }

private:
  void RefreshLive();

  SceneObject* _object = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _live = false;
  bool _destroying = false;
  uint8_t _hooks = HookAll;
};

/// The hooks T (or a base between it and Component) overrides: a hook it only inherits from
/// Component is a member of Component's own type.
template <class T> constexpr uint8_t FrameHooksOf() {
  using Hook = void (Component::*)();
  using TriggerHook = void (Component::*)(Collider&);
  const bool triggers = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                        !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                        !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>;
  return (std::is_same_v<decltype(&T::PhysicsStep), Hook> ? 0 : HookPhysicsStep) |
         (std::is_same_v<decltype(&T::Update), Hook> ? 0 : HookUpdate) |
         (std::is_same_v<decltype(&T::AfterUpdate), Hook> ? 0 : HookAfterUpdate) | (triggers ? HookTriggers : 0);
}

namespace detail {
/// What dynamic_cast<T*> gives for components of one concrete type: the answer depends on that
/// type alone, so it is worked out once. The searches for a component by type run for every
/// enemy every frame, and a dynamic_cast that misses walks the class tree comparing type names.
template <class T> struct CastMemo {
  struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  static constexpr unsigned kSlots = 128; // a power of two; filled to at most kAnswers
  static constexpr unsigned kAnswers = 96;
  Answer answers[kAnswers];
  std::atomic<unsigned> used{0};
  std::atomic<const Answer*> slots[kSlots] = {};

  static unsigned SlotOf(const std::type_info* type) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
  }
  T* Cast(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (unsigned i = SlotOf(type), probes = 0; probes < kSlots; i = (i + 1) & (kSlots - 1), ++probes) {
      const Answer* a = slots[i].load(std::memory_order_acquire);
      if (!a) break;
      if (a->type == type) return a->is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a->offset) : nullptr;
    }
    T* t = dynamic_cast<T*>(c);
    Remember(type, c, t);
    return t;
  }
  void Remember(const std::type_info* type, Component* c, T* t) {
    const unsigned n = used.fetch_add(1, std::memory_order_relaxed);
    if (n >= kAnswers) return; // full: the rest are cast every time
    Answer& a = answers[n];
    a.type = type;
    a.is = t != nullptr;
    a.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
    for (unsigned i = SlotOf(type), probes = 0; probes < kSlots; i = (i + 1) & (kSlots - 1), ++probes) {
      const Answer* expected = nullptr;
      if (slots[i].compare_exchange_strong(expected, &a, std::memory_order_release)) return;
      if (expected->type == type) return; // another thread was first
    }
  }
};
} // namespace detail

/// `c` as a T* (or null), exactly as dynamic_cast<T*> would give it.
template <class T> T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    static detail::CastMemo<T> memo;
    return c ? memo.Cast(c) : nullptr;
  }
}

} // namespace engine

