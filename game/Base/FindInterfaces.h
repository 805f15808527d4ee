#pragma once
#include "engine/scene/World.h"
#include "game/Base/Namespace.h"

#include <algorithm>
#include <vector>

namespace game {

/// Lists the live components of a type (T may be an interface) below one object or over the scene.
class FindInterfaces {
public:
  /// Every active and enabled T on `root` and its descendants, depth first.
  template <class T> static std::vector<T*> Find(SceneObject& root) {
    std::vector<T*> out;
    Collect(root, out);
    return out;
  }
  /// Find<T>(root) over the root objects of the scene, in scene order.
  template <class T> static std::vector<T*> Find() {
    std::vector<T*> out;
    if (World* w = World::Current())
      for (auto& root : w->GetScene().Roots()) Collect(*root, out);
    return out;
  }

private:
  template <class T> static void Collect(SceneObject& root, std::vector<T*>& out) {
    const size_t first = out.size();
    root.GetAllInChildren<T>(out, false);
    auto dead = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                               [](T* t) { return !dynamic_cast<Component*>(t)->IsActiveAndEnabled(); });
    out.erase(dead, out.end());
  }
};

} // namespace game
