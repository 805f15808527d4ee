#pragma once
#include "engine/scene/SceneObject.h"
#include "game/Base/Namespace.h"

#include <string_view>

namespace game {

/// Searches up and down the transform tree.
class TransformExtension {
public:
  /// Breadth first from `parent` itself, children in order (inactive ones too): the first
  /// transform whose object's name starts with `name`, or null.
  static Transform* FindDeepChild(Transform& parent, std::string_view name);

  /// The first T on the parent of `transform`, then the parent's parent, up to the root;
  /// `transform` itself is not searched. Null when none.
  template <class T> static T* FindDeepParent(Transform& transform) {
    for (SceneObject* o = transform.Object().Parent(); o; o = o->Parent())
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
};

} // namespace game
