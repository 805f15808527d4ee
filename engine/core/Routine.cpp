/*
 * Keeps coroutines in a list and resumes them once what they wait for has come. Start runs a
 * routine at once up to its first wait; the awaiter writes that wait into the coroutine's promise,
 * and Tick tests it with Ready each frame. A file-level pointer to the scheduler now resuming lets
 * an awaited child join its parent's scheduler. Finished and stopped entries are only marked dead,
 * and Tick drops them after its pass.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The scheduler and routine being resumed right now; waits and child routines attach to them.
RoutineScheduler* g_current = nullptr;
uint64_t g_running = 0;
} // namespace

// The coroutine still reaches its final suspend, so Resume finds it done and a waiting parent goes
// on.
void Routine::promise_type::unhandled_exception() noexcept { Log::Error("A routine stopped on an exception."); }

void routine_detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  h.promise().wait = wait;
  // Stamped after the copy above, which would overwrite it. A NextFrame wait begun in frame 10 is
  // ready from frame 11.
  h.promise().wait.frame = Time::FrameCount();
}

routine_detail::WaitAwaiter WaitSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::GameSeconds;
  w.until = Time::GameTime() + seconds;
  return {std::move(w)};
}

routine_detail::WaitAwaiter WaitRealSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = Time::Unscaled() + seconds;
  return {std::move(w)};
}

routine_detail::WaitAwaiter NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::NextFrame;
  return {std::move(w)};
}

routine_detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

// Returning false resumes the parent at once; true leaves it suspended until Finish clears its
// wait. The child gets the parent's owner, so StopAll reaches both.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* s = g_current;
  if (!s || !child->Valid()) return false; // nothing to wait for: go on at once
  RoutineScheduler::Entry* self = s->Find(parent.promise().id);
  // Read before Start, which can reallocate the entries and leave self dangling.
  Component* owner = self ? self->owner : nullptr;
  uint64_t parentId = parent.promise().id;
  RoutineId id = s->Start(owner, std::move(*child));
  if (!s->IsRunning(id)) return false; // finished without waiting
  if (auto* c = s->Find(id.value)) c->parent = parentId;
  parent.promise().wait = RoutineWait{};
  parent.promise().wait.kind = RoutineWait::Kind::Child;
  parent.promise().wait.child = id.value;
  return true;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  for (auto& e : _entries)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  Routine::Handle h = routine.Release();
  uint64_t id = _nextId++;
  h.promise().id = id;
  _entries.push_back({id, owner, h, 0, false});
  // Runs before the id is returned, so the caller may get the id of a routine that has already
  // finished.
  Resume(_entries.size() - 1);
  return {id};
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (auto& e : _entries)
    if (e.id == id.value && !e.dead) return true;
  return false;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  constexpr double eps = 1e-6; // frame times add up in binary; 30 frames of 1/60 s are half a second
  switch (w.kind) {
  case RoutineWait::Kind::None:
    return true;
  case RoutineWait::Kind::NextFrame:
    return Time::FrameCount() > w.frame;
  case RoutineWait::Kind::GameSeconds:
    return Time::GameTime() + eps >= w.until;
  case RoutineWait::Kind::RealSeconds:
    return Time::Unscaled() + eps >= w.until;
  case RoutineWait::Kind::Until:
    return !w.predicate || w.predicate();
  case RoutineWait::Kind::Child:
    return false;
  }
  return true;
}

void RoutineScheduler::Resume(size_t index) {
  // Saved because a routine can start another, which nests a second Resume inside this one.
  RoutineScheduler* prevSched = g_current;
  uint64_t prevRunning = g_running;
  g_current = this;
  uint64_t id = _entries[index].id;
  g_running = id;
  Routine::Handle h = _entries[index].handle;
  h.promise().wait = RoutineWait{};
  h.resume();
  g_current = prevSched;
  g_running = prevRunning;
  // The entry may have moved (routines started inside) or been stopped from inside.
  Entry* e = nullptr;
  for (auto& x : _entries)
    if (x.id == id) e = &x;
  if (!e) return;
  if (e->dead) {
    if (e->handle) e->handle.destroy();
    e->handle = {};
    return;
  }
  if (h.done()) Finish(id);
}

void RoutineScheduler::Finish(uint64_t id) {
  uint64_t parent = 0;
  for (auto& e : _entries)
    if (e.id == id) {
      if (e.handle) e.handle.destroy();
      e.handle = {};
      e.dead = true;
      parent = e.parent;
    }
  // An empty wait counts as ready. The parent stands before its child in the list, so it goes on
  // in the next Tick.
  if (Entry* p = parent ? Find(parent) : nullptr) p->handle.promise().wait = RoutineWait{};
}

void RoutineScheduler::Stop(RoutineId rid) {
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    if (e.dead || e.id != rid.value) continue;
    e.dead = true;
    uint64_t id = e.id;
    // A routine that stops itself is destroyed once it has suspended (in Resume).
    if (id != g_running && e.handle) {
      e.handle.destroy();
      _entries[i].handle = {};
    }
    // Children this routine waits for go too, at any depth through the recursion.
    for (size_t j = 0; j < _entries.size(); ++j)
      if (!_entries[j].dead && _entries[j].parent == id) Stop({_entries[j].id});
    return;
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < _entries.size(); ++i)
    if (!_entries[i].dead && _entries[i].owner == owner) Stop({_entries[i].id});
}

void RoutineScheduler::Tick() {
  // Routines started during the pass have already run to their first wait, so they are left for
  // the next frame.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count && i < _entries.size(); ++i) {
    if (_entries[i].dead || !Ready(_entries[i])) continue;
    Resume(i);
  }
  std::erase_if(_entries, [](const Entry& e) { return e.dead && !e.handle; });
}

void RoutineScheduler::Clear() {
  for (auto& e : _entries)
    if (e.handle) e.handle.destroy();
  // _nextId runs on, so an id kept from before can't match a routine started later.
  _entries.clear();
}

} // namespace engine
