#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>
#include <vector>

namespace framework {
class ObjectPool;
} // namespace framework
namespace engine {
class SceneObject;
} // namespace engine

namespace game {

/// Where dropped and scattered pick-ups come from: one object pool per pick-up template, made on
/// first use under one scene object, so that drops and loot areas create no objects once play has
/// warmed up. A pick-up that is "removed" goes back to its pool.
class PickupPool : public Component {
  SCRAPDAYS_COMPONENT(PickupPool)
public:
  /// Instances each template's pool is filled with when it is first needed.
  int InitialSize = 6;

  void Configure(const Config& cfg) override;

  /// An active pick-up, without a parent, at its template's own placement; it has had its
  /// spawn-complete notification. A bare name ("ScrapPickup", as loot tables write them) is a
  /// template of "pickups/"; an id with a folder is used as it is. Null when the template cannot
  /// be built (the pool logs that once).
  static SceneObject* Take(const std::string& name);
  /// Back to its pool; a pick-up that came from no pool (laid out in the scene) is destroyed.
  static void Remove(SceneObject& pickup);

  /// The scene's pick-up pools, created on first use; null without a world.
  static PickupPool* Instance();

private:
  struct Entry {
    /// The name as callers give it.
    std::string name;
    Ref<ObjectPool> pool;
    Vec3 position{0};
    Quat rotation = math::Identity;
  };
  Entry* PoolFor(const std::string& name);
  Entry& CreatePool(const std::string& name);
  static std::string TemplateOf(const std::string& name);

  std::vector<Entry> _pools;
  static inline Ref<PickupPool> _instance;
};

} // namespace game
