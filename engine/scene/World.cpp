/*
 * Runs a world frame by frame and manages the life of its components and objects. Register puts a
 * component on the lists its hooks call for, Step walks them in a fixed order from physics through
 * starts, updates and delayed calls to after-updates, and FlushDestroyed ends the frame. Leaving
 * one of these lists only nulls the entry, so loops by index stay valid until Compact closes the
 * gaps. Destruction is queued, and OnDestroy hooks run before the objects are freed. Destroy
 * requests reach the queues through the current-world pointer and do nothing without one.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"

#include <algorithm>

namespace engine {

namespace {
World* g_current = nullptr;
}

Scene::Scene() : _root(std::make_unique<SceneObject>("<scene>")) { _root->MarkSceneRoot({}); }
Scene::~Scene() = default;

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  return (parent ? *parent : *_root).CreateChild(std::move(name));
}

namespace {
void CollectTagged(const SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out, bool firstOnly) {
  if (!o.IsActiveInTree() || o.Destroying()) return;
  if (o.Tag() == tag) {
    out.push_back(const_cast<SceneObject*>(&o));
    if (firstOnly) return;
  }
  for (auto& c : o.Children()) {
    CollectTagged(*c, tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
} // namespace

bool Scene::Precedes(const Component& a, const Component& b) const {
  if (&a == &b) return false;
  const SceneObject* oa = &a.Object();
  const SceneObject* ob = &b.Object();
  if (oa == ob) {
    for (const auto& c : oa->Components()) {
      if (c.get() == &a) return true;
      if (c.get() == &b) return false;
    }
    return false;
  }
  // Walked up by parents, without lists: this runs every frame for the UI's canvases.
  const auto depth = [](const SceneObject* o) {
    int d = 0;
    for (; o->Parent(); o = o->Parent()) ++d;
    return d;
  };
  // Both sides are raised to equal depth before being compared. For objects at depths 3 and 1, oa
  // climbs two levels; if it lands on ob, b sits on an ancestor and comes first, so the answer is
  // false.
  int da = depth(oa);
  int db = depth(ob);
  for (; da > db; --da) oa = oa->Parent();
  if (oa == ob) return false; // b's object holds a's: its components come first
  for (; db > da; --db) ob = ob->Parent();
  if (ob == oa) return true;
  // The two lines part under one object, or among the roots.
  while (oa->Parent() != ob->Parent()) {
    oa = oa->Parent();
    ob = ob->Parent();
  }
  const auto& siblings = oa->Parent() ? oa->Parent()->Children() : Roots();
  for (const auto& s : siblings) {
    if (s.get() == oa) return true;
    if (s.get() == ob) return false;
  }
  return false;
}

SceneObject* Scene::FindByTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : Roots()) {
    CollectTagged(*r, tag, out, true);
    if (!out.empty()) return out[0];
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllByTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : Roots()) CollectTagged(*r, tag, out, false);
  return out;
}

SceneObject* Scene::Find(const std::string& path) const {
  if (path.empty()) return nullptr;
  SceneObject* o = _root->FindPath(path);
  return o == _root.get() ? nullptr : o;
}

void Scene::Destroy(SceneObject* obj, float delay) {
  if (World* w = World::Current(); w && obj) w->QueueDestroy(obj, Time::GameTime() + std::max(0.0f, delay));
}

void Scene::DestroyComponent(Component* c) {
  if (World* w = World::Current(); w && c) w->QueueDestroy(c);
}

void Destroy(SceneObject* obj, float delay) {
  if (World* w = World::Current()) w->GetScene().Destroy(obj, delay);
}

// Worlds nest: the new one becomes current and remembers the one before, so they have to be
// destroyed in reverse order of creation.
World::World() : _previous(g_current) {
  g_current = this;
  Time::Reset();
}

// Objects go first, while this world is still current and its systems exist, so destruction hooks
// can reach both. Every system is then shut down before any is deleted.
World::~World() {
  Clear();
  for (auto& s : _systems) s.system->Shutdown();
  _routines.Clear();
  _systems.clear();
  g_current = _previous;
}

World* World::Current() { return g_current; }

template <class F> void World::ForEachLive(F&& f) {
  // The count is taken up front and entries are read by index, because a hook may add components
  // and reallocate the vector. Those additions are not visited in this pass.
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && c->IsActiveAndEnabled() && !c->Destroying()) f(c);
  }
}

template <class F> void World::ForEachLiveIn(std::vector<Component*>& list, F&& f) {
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->IsActiveAndEnabled() && !c->Destroying()) f(c);
  }
}

// Components made during an OnStart wait for the next frame, as they always did.
void World::StartNew() {
  const size_t count = _unstarted.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _unstarted[i];
    if (!c || !c->IsActiveAndEnabled() || c->Destroying()) continue;
    // Taken off the list before OnStart runs, so it is started once. Inactive components were
    // skipped above and stay listed until a later frame finds them live.
    Forget(c, UnstartedList);
    if (c->Started()) continue;
    c->MarkStarted({});
    c->OnStart();
  }
  Compact(UnstartedList);
}

void World::Step(float realDt) {
  Time::Advance(realDt);

  // Leftover time carries over between frames. With a fixed step of 0.02 s and a delta of 0.05 s,
  // two steps run and 0.01 s remains for the next frame.
  _physicsAccumulator += Time::Delta();
  _lastPhysicsSteps = 0;
  const float fixed = Time::FixedDelta();
  while (_physicsAccumulator + 1e-9 >= fixed && _lastPhysicsSteps < MaxPhysicsStepsPerFrame) {
    // By index: a system may be added while another steps (the first tween or collider of a world).
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->FixedStep(fixed);
    ForEachLiveIn(_physicsHooks, [](Component* c) { c->PhysicsStep(); });
    _physicsAccumulator -= fixed;
    ++_lastPhysicsSteps;
  }
  // A long stall is not caught up: the backlog beyond one step is dropped.
  if (_lastPhysicsSteps == MaxPhysicsStepsPerFrame) _physicsAccumulator = std::min<double>(_physicsAccumulator, fixed);

  // Starts come after physics, and the physics loop has no Started check, so a new component can
  // get PhysicsStep before its OnStart.
  StartNew();
  ForEachLiveIn(_updateHooks, [](Component* c) {
    if (c->Started()) c->Update();
  });

  _routines.Tick();
  RunCalls();

  for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->LateStep(Time::Delta(), realDt);

  ForEachLiveIn(_afterHooks, [](Component* c) {
    if (c->Started()) c->AfterUpdate();
  });
  FlushDestroyed();
}

void World::StepSeconds(float seconds, float frameDt) {
  // Rounds to the nearest whole frame: 1 s at 0.03 s per frame is 33.3, so 33 frames run. A
  // negative time runs none.
  int frames = static_cast<int>(seconds / frameDt + 0.5f);
  StepFrames(std::max(frames, 0), frameDt);
}

void World::StepFrames(int frames, float frameDt) {
  for (int i = 0; i < frames; ++i) Step(frameDt);
}

void World::CallLater(Component* owner, std::function<void()> fn, float seconds, bool unscaled) {
  double now = unscaled ? Time::Unscaled() : Time::GameTime();
  _calls.push_back({owner, std::move(fn), now + seconds, unscaled, false});
}

// Only marks the calls, since this may be reached from a call that RunCalls is running; RunCalls
// erases them after its loop.
void World::CancelCalls(const Component* owner) {
  for (auto& c : _calls)
    if (c.owner == owner) c.dead = true;
}

void World::RunCalls() {
  constexpr double eps = 1e-6;
  // Calls added during the loop wait for a later frame, as only the first count entries are
  // visited. The second bound covers a call that empties the list.
  const size_t count = _calls.size();
  for (size_t i = 0; i < count && i < _calls.size(); ++i) {
    if (_calls[i].dead) continue;
    double now = _calls[i].unscaled ? Time::Unscaled() : Time::GameTime();
    if (now + eps < _calls[i].at) continue;
    _calls[i].dead = true;
    auto fn = std::move(_calls[i].fn); // the call may add calls and move the vector
    fn();
  }
  std::erase_if(_calls, [](const Call& c) { return c.dead; });
}

void World::SendFocus(bool focused) {
  ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void World::SendPause(bool paused) {
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::SendQuit() {
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

namespace {
constexpr uint32_t kNotListed = UINT32_MAX;
}

std::vector<Component*>& World::ListOf(ListId id) {
  switch (id) {
  case PhysicsList:
    return _physicsHooks;
  case UpdateList:
    return _updateHooks;
  case AfterList:
    return _afterHooks;
  case UnstartedList:
    return _unstarted;
  default:
    return _components;
  }
}

void World::Enlist(Component* c, ListId id) {
  std::vector<Component*>& list = ListOf(id);
  _listed[c->Handle().index].at[id] = static_cast<uint32_t>(list.size());
  list.push_back(c);
}

bool World::Forget(const Component* c, ListId id) {
  const uint32_t slot = c->Handle().index;
  if (slot >= _listed.size()) return false;
  uint32_t& at = _listed[slot].at[id];
  std::vector<Component*>& list = ListOf(id);
  // The check guards against a component this world never listed that reuses a slot it knew.
  if (at >= list.size() || list[at] != c) return false;
  list[at] = nullptr;
  at = kNotListed;
  return true;
}

// A, null, B, null, C becomes A, B, C, with B now stored at place 1 and C at 2. It must not run
// while the same list is being walked by index, as live entries would shift past the loop.
void World::Compact(ListId id) {
  std::vector<Component*>& list = ListOf(id);
  // Those before the first gap keep their places.
  size_t kept = static_cast<size_t>(std::find(list.begin(), list.end(), nullptr) - list.begin());
  for (size_t i = kept; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c) continue;
    _listed[c->Handle().index].at[id] = static_cast<uint32_t>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}

void World::Register(Component* c) {
  const uint32_t slot = c->Handle().index;
  if (slot >= _listed.size()) _listed.resize(std::max<size_t>(slot + 1, _listed.size() * 2), Listed{});
  Listed& listed = _listed[slot];
  // Handle slots are reused, so places left by an earlier component are wiped before the new ones
  // are written.
  std::fill(std::begin(listed.at), std::end(listed.at), kNotListed);
  listed.watched = false;
  Enlist(c, AllList);
  const uint8_t hooks = c->FrameHooks();
  if (hooks & HookPhysicsStep) Enlist(c, PhysicsList);
  if (hooks & HookUpdate) Enlist(c, UpdateList);
  if (hooks & HookAfterUpdate) Enlist(c, AfterList);
  Enlist(c, UnstartedList);
  for (Watch& w : _watches)
    if (w.test(*c)) {
      w.list.push_back(c);
      listed.watched = true;
    }
}

// Tests are matched by function address, so the same function shares one list. Registering or
// unregistering a watched component changes that list, so don't do either while walking it.
const std::vector<Component*>& World::Watched(ComponentTest test) {
  for (const Watch& w : _watches)
    if (w.test == test) return w.list;
  Watch& w = _watches.emplace_back(Watch{test, {}});
  for (Component* c : _components)
    if (c && test(*c)) {
      w.list.push_back(c);
      _listed[c->Handle().index].watched = true;
    }
  return w.list;
}

void World::Unregister(Component* c) {
  // Only the dirty flag is set here; the gaps are closed at the end of FlushDestroyed, except in
  // the unstarted list, which StartNew compacts.
  if (Forget(c, AllList)) _componentsDirty = true;
  Forget(c, PhysicsList);
  Forget(c, UpdateList);
  Forget(c, AfterList);
  Forget(c, UnstartedList);
  // Watch lists hold a few kinds only; most components are on none of them.
  if (const uint32_t slot = c->Handle().index; slot < _listed.size() && _listed[slot].watched) {
    _listed[slot].watched = false;
    for (Watch& w : _watches)
      if (auto it = std::find(w.list.begin(), w.list.end(), c); it != w.list.end()) w.list.erase(it);
  }
}

void World::QueueDestroy(SceneObject* obj, double at) {
  if (!obj || obj->Destroying()) return;
  _destroyQueue.push_back({Ref<SceneObject>(obj), at});
  // Marked at once only when already due, which makes later requests return early. An object
  // queued for 2 s ahead stays live until then and can still be queued for an earlier time.
  if (at <= Time::GameTime()) obj->MarkDestroying({});
}

void World::QueueDestroy(Component* c) {
  if (!c || c->Destroying()) return;
  c->MarkDestroying({});
  _componentDestroyQueue.push_back(Ref<Component>(c));
}

namespace {
void DisableTree(SceneObject& o, SceneKey key) {
  for (auto& c : o.Components())
    if (c->IsActiveAndEnabled()) {
      c->MarkDestroying(key);
      c->RefreshLive(key);
    } else {
      c->MarkDestroying(key);
    }
  for (auto& ch : o.Children()) DisableTree(*ch, key);
}
void DestroyTreeHooks(SceneObject& o) {
  for (auto& c : o.Components()) {
    if (c->Created()) c->OnDestroy();
  }
  for (auto& ch : o.Children()) DestroyTreeHooks(*ch);
}
} // namespace

void World::DestroyNow(SceneObject* obj) {
  // A root has no Parent() but is owned by the hidden root, so that is where it is detached from.
  SceneObject* parent = obj->Parent() ? obj->Parent() : &_scene.Root();
  Templates::NotifyDestroyed(*obj);
  obj->MarkDestroying({});
  // Every component of the tree is disabled before any is destroyed, as the hooks promise.
  DisableTree(*obj, {});
  DestroyTreeHooks(*obj);
  auto owned = parent->DetachChild(obj, {});
  owned.reset();
}

void World::FlushDestroyed() {
  // Destruction hooks may destroy more; a bounded number of passes keeps a cycle from hanging.
  for (int pass = 0; pass < 16; ++pass) {
    bool any = false;
    // The queue is moved out first, so components queued by an OnDestroy land in a fresh one and
    // are handled in the next pass.
    auto comps = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      any = true;
      c->RefreshLive({});
      if (c->Created()) c->OnDestroy();
      SceneObject& o = c->Object();
      auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(o.Components());
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    const double now = Time::GameTime() + 1e-6;
    // Due objects are copied out and removed from the queue before any is destroyed, because hooks
    // may push to the queue meanwhile.
    std::vector<Ref<SceneObject>> due;
    for (auto& p : _destroyQueue)
      if (p.at <= now && p.obj) due.push_back(p.obj);
    std::erase_if(_destroyQueue, [now](const PendingDestroy& p) { return p.at <= now || !p.obj; });
    for (auto& r : due) {
      if (!r) continue; // went with a parent destroyed just before
      any = true;
      DestroyNow(r.Get());
    }
    if (!any) break;
  }
  if (_componentsDirty) {
    Compact(AllList);
    Compact(PhysicsList);
    Compact(UpdateList);
    Compact(AfterList);
    _componentsDirty = false;
  }
}

void World::Clear() {
  // Roots are taken from the back and the list is read afresh each round, so roots that hooks
  // create or remove are taken into account.
  while (!_scene.Roots().empty()) {
    SceneObject* last = _scene.Roots().back().get();
    DestroyNow(last);
  }
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
  _calls.clear();
  for (uint8_t id = 0; id < ListCount; ++id) Compact(static_cast<ListId>(id));
}

} // namespace engine
