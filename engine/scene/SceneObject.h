#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

/// A node of the scene tree: name, tag, layer, active flag, transform and components.
class SceneObject : public HandleOwner {
public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(const std::string& t) const { return _tag == t; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _active; }
  bool IsActiveInTree() const;
  void SetActive(bool active);
  bool Destroying() const { return _destroying; }
  /// Survives scene unloads (the singleton managers ask for it).
  bool Persistent() const { return _persistent; }
  void SetPersistent(bool p) { _persistent = p; }
  /// The template this object was built from as the root of a Templates::Build, else empty.
  const std::string& TemplateId() const { return _templateId; }
  void SetTemplateId(std::string id) { _templateId = std::move(id); }

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  SceneObject* Parent() const { return _parent && !_parent->_sceneRoot ? _parent : nullptr; }
  /// Moves this object under `parent` (null: a root of the scene), keeping its world pose when asked.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
  SceneObject* Child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
  size_t ChildCount() const { return _children.size(); }
  /// Direct child by exact name.
  SceneObject* FindChild(const std::string& name) const;
  /// Path of names separated by '/', below this object.
  SceneObject* FindPath(const std::string& path) const;
  /// Names from the root down, separated by '/'.
  std::string Path() const;
  SceneObject* Root();

  /// Creates a child object (active) and returns it.
  SceneObject& CreateChild(std::string name);

  /// Adds a component. Outside a template build its OnCreate and OnEnable run at once.
  template <class T, class... A> T& Add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    AddComponent(std::move(c));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  /// Whether a component whose type has trigger code of its own was ever added: trigger events
  /// for an object without one need not look at its components at all.
  bool HearsTriggers() const { return _hearsTriggers; }

  template <class T> T* Get() const {
    for (auto& c : _components)
      if (!c->Destroying())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->Destroying())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object, then its parent, and so on up to the root.
  template <class T> T* GetInParents() const {
    for (const SceneObject* o = this; o; o = o->_parent)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  /// This object and its descendants, depth first.
  template <class T> T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInTree()) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto& ch : _children)
      if (auto* t = ch->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInTree()) return;
    for (auto& c : _components)
      if (!c->Destroying())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : _children) ch->GetAllInChildren<T>(out, includeInactive);
  }
  template <class T> std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetAllInChildren<T>(out, includeInactive);
    return out;
  }

  /// Calls OnMessage(name) on every component of this object.
  void SendNamedMessage(const std::string& name);

  /// Index among the parent's children (0 for a root).
  size_t SiblingIndex() const;
  /// Moves this object to `index` among its parent's children (clamped to the last); it stays
  /// active throughout.
  void SetSiblingIndex(size_t index);

  bool Building() const;

  /// For the scene and the template builder.
  void RefreshTree(SceneKey) { RefreshTree(); }
  void MarkDestroying(SceneKey);
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child, SceneKey) { return DetachChild(child); }
  void SetBuilding(bool b, SceneKey) { _building = b; }
  void MarkSceneRoot(SceneKey) {
    _sceneRoot = true;
    _transform.ParentChanged();
  }

private:
  void RefreshTree();
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
  void AdoptChild(std::unique_ptr<SceneObject> child);

  std::string _name;
  std::string _tag = "Untagged";
  std::string _templateId;
  int _layer = 0;
  bool _active = true;
  bool _destroying = false;
  bool _persistent = false;
  bool _building = false;
  bool _sceneRoot = false;
  bool _hearsTriggers = false;
  Transform _transform;
  SceneObject* _parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::Get() const { return _object->Get<T>(); }
template <class T> T* Component::GetInParents() const { return _object->GetInParents<T>(); }
template <class T> T* Component::GetInChildren(bool includeInactive) const {
  return _object->GetInChildren<T>(includeInactive);
}

} // namespace engine
