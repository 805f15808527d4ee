/*
 * Holds a tree of scene objects in which each object owns its children and components, while the
 * link to the parent is a plain pointer. Reparenting and reordering both go through DetachChild
 * and AdoptChild, which pass ownership along and keep that pointer in step. A change of active
 * state or parent ends in RefreshTree, which walks down and lets each component work out again
 * whether it is live.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(this) {}

SceneObject::~SceneObject() {
  // Components go before children so that none of them sees a half-destroyed subtree.
  _components.clear();
  _children.clear();
}

bool SceneObject::IsActiveInTree() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (!o->_active) return false;
  return true;
}

bool SceneObject::Building() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (o->_building) return true;
  return false;
}

void SceneObject::SetActive(bool active) {
  if (_active == active) return;
  _active = active;
  RefreshTree();
}

void SceneObject::RefreshTree() {
  // Both loops go by index and read the size again each time, because the hooks a refresh runs may
  // add to these vectors, which would invalidate iterators.
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLive({});
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshTree();
}

void SceneObject::MarkDestroying(SceneKey key) {
  _destroying = true;
  for (auto& c : _components) c->MarkDestroying(key);
  for (auto& ch : _children) ch->MarkDestroying(key);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto& c : _children)
    if (c->_name == name && !c->_destroying) return c.get();
  return nullptr;
}

// Empty parts and "." stay where they are, so "A//B" equals "A/B" and an empty path gives this
// object. A missing name or a ".." above the top makes `cur` null and ends the walk.
SceneObject* SceneObject::FindPath(const std::string& path) const {
  const SceneObject* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") cur = part == ".." ? cur->_parent : cur->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Above the roots there is only the scene's own holder, which is no object to hand out.
  if (cur && cur->_sceneRoot) return nullptr;
  return const_cast<SceneObject*>(cur);
}

// The topmost object, the one without a parent, is left out: B under A under the scene's holder
// gives "A/B".
std::string SceneObject::Path() const {
  std::string p = _name;
  for (const SceneObject* o = _parent; o && o->_parent; o = o->_parent) p.insert(0, 1, '/').insert(0, o->_name);
  return p;
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->_parent && o->_parent->_parent) o = o->_parent;
  return o;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *child;
  AdoptChild(std::move(child));
  return ref;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->Attach(this, {});
  // Must follow Attach, which sets the hook bits; before it they stand at HookAll and every
  // component would seem to hear triggers.
  _hearsTriggers = _hearsTriggers || c->HearsTriggers();
  _components.push_back(std::move(c));
  if (World* w = World::Current()) w->Register(&ref);
  // During a build the component is only attached and registered; its OnCreate is not called here.
  if (!Building()) {
    ref.MarkCreated({});
    ref.OnCreate();
    ref.RefreshLive({});
  }
  return ref;
}

void SceneObject::SendNamedMessage(const std::string& name) {
  for (size_t i = 0; i < _components.size(); ++i)
    if (!_components[i]->Destroying()) _components[i]->OnMessage(name);
}

// Does not refresh the components, so they keep their live state until AdoptChild refreshes them
// under the new parent. Null when `child` is not a direct child.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  for (auto it = _children.begin(); it != _children.end(); ++it)
    if (it->get() == child) {
      auto out = std::move(*it);
      _children.erase(it);
      out->_parent = nullptr;
      out->_transform.ParentChanged();
      return out;
    }
  return nullptr;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->_parent = this;
  child->_transform.Touch();
  SceneObject* c = child.get();
  _children.push_back(std::move(child));
  c->RefreshTree();
}

size_t SceneObject::SiblingIndex() const {
  SceneObject* parent = Parent();
  if (!parent) return 0;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (parent->Child(i) == this) return i;
  return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
  SceneObject* parent = Parent();
  if (!parent) return;
  index = std::min(index, parent->ChildCount() - 1);
  const size_t current = SiblingIndex();
  if (current == index) return;
  // Take out this object and every sibling from the lower of the two places, then put them
  // back in the new order; the objects stay active throughout.
  const size_t from = std::min(current, index);
  // With A B C D, moving D to 1 gives from = 1 and the order D B C; appended again after A, that
  // makes A D B C.
  std::vector<SceneObject*> order;
  for (size_t i = from; i < parent->ChildCount(); ++i)
    if (parent->Child(i) != this) order.push_back(parent->Child(i));
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(index - from), this);
  std::vector<std::unique_ptr<SceneObject>> taken;
  for (SceneObject* o : order) taken.push_back(parent->DetachChild(o));
  for (auto& o : taken) parent->AdoptChild(std::move(o));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  World* w = World::Current();
  if (!parent && w) parent = &w->GetScene().Root();
  // An object without a parent has no owner here to take it from, so it stays put.
  if (!parent || parent == _parent || !_parent) return;
  for (SceneObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("'{0}' can't become a child of its own descendant '{1}'.", _name, parent->_name);
      return;
    }
  // Read before the move, since the world pose depends on the parent.
  Vec3 pos = _transform.Position();
  Quat rot = _transform.Rotation();
  auto self = _parent->DetachChild(this);
  parent->AdoptChild(std::move(self));
  if (keepWorldPose) _transform.SetPositionAndRotation(pos, rot);
}

} // namespace engine
