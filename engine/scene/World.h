#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

/// A service the world steps: the collision world, tweens, navigation, rendering caches...
/// The engine knows them only through these hooks.
class WorldSystem {
public:
  virtual ~WorldSystem() = default;
  /// Once per fixed physics step, before the components' PhysicsStep hooks.
  virtual void FixedStep(float) {}
  /// After routines and delayed calls (tweens advance here).
  virtual void LateStep(float /*gameDt*/, float /*realDt*/) {}
  /// The world is being torn down; drop references to scene objects.
  virtual void Shutdown() {}
};

/// The object tree of the running world and the searches over it.
class Scene {
public:
  Scene();
  ~Scene();
  /// Creates an active object (a root when `parent` is null).
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  /// The hidden root whose children are the scene's root objects.
  SceneObject& Root() { return *_root; }
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _root->Children(); }

  /// Every component of type T (classes or interfaces), in scene order (depth first).
  template <class T> std::vector<T*> FindAll(bool activeOnly = true) const {
    std::vector<T*> out;
    for (auto& r : Roots()) r->GetAllInChildren<T>(out, !activeOnly);
    if (activeOnly) std::erase_if(out, [](T* t) { return !AsComponent(t)->IsActiveAndEnabled(); });
    return out;
  }
  template <class T> T* FindFirst(bool activeOnly = true) const {
    for (auto& r : Roots())
      if (T* t = FirstIn<T>(*r, activeOnly)) return t;
    return nullptr;
  }
  /// Whether `a` comes before `b` in scene order (depth first, an object's components before its
  /// children), the order FindAll lists them in.
  bool Precedes(const Component& a, const Component& b) const;
  /// First active object with the tag.
  SceneObject* FindByTag(const std::string& tag) const;
  std::vector<SceneObject*> FindAllByTag(const std::string& tag) const;
  /// Object by path of names from a root ("Camp1/Area").
  SceneObject* Find(const std::string& path) const;

  /// Destroys the object (and its children) at the end of the frame, or after `delay` game seconds.
  void Destroy(SceneObject* obj, float delay = 0);
  void DestroyComponent(Component* c);

private:
  template <class T> static Component* AsComponent(T* t) { return dynamic_cast<Component*>(t); }
  template <class T> static T* FirstIn(const SceneObject& o, bool activeOnly) {
    if (activeOnly && !o.IsActiveInTree()) return nullptr;
    for (auto& c : o.Components())
      if (!c->Destroying() && (!activeOnly || c->IsActiveAndEnabled()))
        if (auto* t = ComponentCast<T>(c.get())) return t;
    for (auto& ch : o.Children())
      if (T* t = FirstIn<T>(*ch, activeOnly)) return t;
    return nullptr;
  }
  friend class World;
  std::unique_ptr<SceneObject> _root;
};

/// The running world: the scene, its clock, routines, delayed calls and systems.
/// One world is current at a time (World::Current()).
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  Scene& GetScene() { return _scene; }
  RoutineScheduler& Routines() { return _routines; }

  /// One frame of `realDt` seconds, in the engine's fixed order.
  void Step(float realDt);
  /// Steps frames of 1/60 s until `seconds` of game time have passed (time scale permitting).
  void StepSeconds(float seconds, float frameDt = 1.0f / 60.0f);
  void StepFrames(int frames, float frameDt = 1.0f / 60.0f);

  /// Systems are owned by the world and stepped in the order they were added.
  template <class T, class... A> T& AddSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    _systems.push_back({std::type_index(typeid(T)), std::move(s)});
    return ref;
  }
  template <class T> T* System() const {
    for (auto& s : _systems)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  void CallLater(Component* owner, std::function<void()> fn, float seconds, bool unscaled);
  void CancelCalls(const Component* owner);

  /// App lifecycle, forwarded to every live component.
  void SendFocus(bool focused);
  void SendPause(bool paused);
  void SendQuit();

  /// A component test that depends on the component's type alone.
  using ComponentTest = bool (*)(const Component&);
  /// Every component of this world that passes `test`, in the order they were added, kept up to
  /// date as components come and go (the first call for a test lists them): for code that would
  /// otherwise search the whole scene again and again for a few kinds. Destroying components stay
  /// listed until they are gone.
  const std::vector<Component*>& Watched(ComponentTest test);

  /// Hooks for the template builder and scene objects.
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueDestroy(SceneObject* obj, double atGameTime);
  void QueueDestroy(Component* c);
  /// Destroys everything queued now (normally at the end of each frame).
  void FlushDestroyed();
  /// Destroys every object of the scene now (end of a run or a test).
  void Clear();
  /// Number of physics steps in the last frame.
  int LastPhysicsSteps() const { return _lastPhysicsSteps; }
  /// Catch-up limit: at most this many physics steps per frame.
  static constexpr int MaxPhysicsStepsPerFrame = 5;

private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<WorldSystem> system;
  };
  struct Call {
    Component* owner;
    std::function<void()> fn;
    double at;
    bool unscaled;
    bool dead;
  };
  struct Watch {
    ComponentTest test;
    std::vector<Component*> list;
  };
  struct PendingDestroy {
    Ref<SceneObject> obj;
    double at;
  };
  void RunCalls();
  void DestroyNow(SceneObject* obj);
  template <class F> void ForEachLive(F&& f);
  template <class F> static void ForEachLiveIn(std::vector<Component*>& list, F&& f);
  void StartNew();
  // The lists a component can be on (its places in them are kept in _listed).
  enum ListId : uint8_t { AllList, PhysicsList, UpdateList, AfterList, UnstartedList, ListCount };
  std::vector<Component*>& ListOf(ListId id);
  void Enlist(Component* c, ListId id);
  bool Forget(const Component* c, ListId id);
  /// Drops the nulls of a list, keeping its order, and renumbers what is left.
  void Compact(ListId id);

  Scene _scene;
  RoutineScheduler _routines;
  std::vector<SystemEntry> _systems;
  std::vector<Component*> _components; // creation order; null once destroyed
  bool _componentsDirty = false;
  // The components with their own code for a frame hook, and those not started yet, each in
  // creation order (null once destroyed): the frame walks these rather than every component.
  std::vector<Component*> _physicsHooks, _updateHooks, _afterHooks, _unstarted;
  // Where each registered component sits in those lists, by the index of its handle slot (unique
  // among live components): a component leaves them in constant time, which matters when a
  // world of thousands of components is torn down.
  struct Listed {
    uint32_t at[ListCount];
    bool watched; ///< on a watch list too
  };
  std::vector<Listed> _listed;
  std::vector<Call> _calls;
  std::deque<Watch> _watches; // a deque: a new watch leaves the lists handed out where they are
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  double _physicsAccumulator = 0;
  int _lastPhysicsSteps = 0;
  World* _previous = nullptr;
};

/// Destroys an object at the end of the frame (or after `delay` game seconds).
void Destroy(SceneObject* obj, float delay = 0);

} // namespace engine
