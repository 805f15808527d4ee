/*
 * Prefix search by name, level by level through a queue, so a match nearer the parent wins over a
 * deeper one.
 */
#include "game/Base/TransformExtension.h"

#include <deque>

namespace game {

Transform* TransformExtension::FindDeepChild(Transform& parent, std::string_view name) {
  std::deque<SceneObject*> queue{&parent.Object()};
  while (!queue.empty()) {
    SceneObject* o = queue.front();
    queue.pop_front();
    // substr stops at the name's end, so shorter names just fail to match.
    if (std::string_view(o->Name()).substr(0, name.size()) == name) return &o->GetTransform();
    for (auto& child : o->Children()) queue.push_back(child.get());
  }
  return nullptr;
}

} // namespace game
