#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

class Poolable;

/// The object that holds a pool's idle instances of one template, and the instances' bookkeeping.
/// Several ObjectPools of one template may share a idle set. Built by ObjectPool.
class IdleInstances : public Component {
  SCRAPDAYS_COMPONENT(IdleInstances)
public:
  /// The template every instance is created from.
  std::string TemplateId;
  /// Shared by every ObjectPool of the same template that asks for sharing.
  bool Shared = false;

  /// Creates one instance, inactive, under this object. Null (and logged) if the template fails.
  SceneObject* CreateInstance();
  /// The free instance that Take would return, without taking it; null when none is free.
  SceneObject* Peek();
  /// Takes the most recently freed instance (last in, first out); null when none is free.
  SceneObject* Take();
  /// Lists an instance as free again (ReturnToPool and deactivation call it).
  void Release(Poolable& p);

  /// Instances created by this pool that still exist (free or out).
  int AliveCount() const;
  /// Instances free to take.
  int FreeCount();

private:
  void DropStaleTail();
  std::vector<Ref<Poolable>> _all;
  std::vector<Ref<Poolable>> _free;
  /// The template failed once; trying again every frame would only repeat the error.
  bool _broken = false;
};

} // namespace framework
