/*
 * Keeps two lists of handles: _all for the instances created here, and _free for candidates to
 * hand out, used as a stack. Release adds a candidate, while Peek and Take first clear unusable
 * entries from the end. An entry can go stale in place, for instance when its object is activated
 * directly, so being in _free doesn't prove that an instance is free.
 */
#include "framework/pool/IdleInstances.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "framework/pool/Poolable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace framework {

SceneObject* IdleInstances::CreateInstance() {
  if (_broken) return nullptr;
  // Built inactive: an idle instance never runs its enable work.
  const nlohmann::json node = {{"template", TemplateId}, {"active", false}};
  SceneObject* o = Templates::Build(node, &Object());
  if (!o) {
    LogError(StaticTypeName, "template '{0}' could not be created; the pool will not grow.", TemplateId);
    _broken = true;
    return nullptr;
  }
  o->SetActive(false);
  Poolable* p = o->Get<Poolable>();
  if (!p) p = &o->Add<Poolable>();
  // This has to precede Release, which ignores an instance whose pool is not this one.
  p->_pool = this;
  _all.push_back(p);
  // Each instance is listed at most once, so this capacity is all the free list will ever need.
  _free.reserve(_all.size());
  Release(*p);
  return o;
}

void IdleInstances::DropStaleTail() {
  while (!_free.empty()) {
    Poolable* p = _free.back().Get();
    if (p && !p->Destroying() && !p->Object().ActiveSelf() && p->Pool() == this) return;
    // Clearing the mark lets a later Release list the instance again; with it still set, Release
    // would return early.
    if (p) p->_listed = false;
    _free.pop_back();
  }
}

SceneObject* IdleInstances::Peek() {
  DropStaleTail();
  return _free.empty() ? nullptr : &_free.back()->Object();
}

SceneObject* IdleInstances::Take() {
  DropStaleTail();
  if (_free.empty()) return nullptr;
  Poolable* p = _free.back().Get();
  _free.pop_back();
  p->_listed = false;
  return &p->Object();
}

void IdleInstances::Release(Poolable& p) {
  if (p._listed || p.Pool() != this) return;
  p._listed = true;
  _free.push_back(&p);
}

int IdleInstances::AliveCount() const {
  return static_cast<int>(std::count_if(_all.begin(), _all.end(), [](const Ref<Poolable>& r) { return bool(r); }));
}

int IdleInstances::FreeCount() {
  int n = 0;
  for (auto& r : _free)
    if (Poolable* p = r.Get(); p && !p->Destroying() && !p->Object().ActiveSelf()) ++n;
  return n;
}

} // namespace framework
