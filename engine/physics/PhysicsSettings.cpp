/*
 * Reads gravity and ignored layer pairs from the component's JSON in Configure and hands them to
 * the collision world in OnCreate, so Configure has to run first.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Config.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(PhysicsSettings);

void PhysicsSettings::Configure(const Config& cfg) {
  cfg.Get("gravity", _gravity);
  std::vector<std::vector<std::string>> pairs;
  if (!cfg.Get("ignoreLayerPairs", pairs)) return;
  for (auto& p : pairs) {
    if (p.size() != 2) {
      cfg.Error("ignoreLayerPairs", "each entry must name two layers");
      continue;
    }
    for (auto& name : p)
      if (Layers::NameToLayer(name) < 0) cfg.Error("ignoreLayerPairs", "unknown layer '" + name + "'");
    // A pair with an unknown name was reported above and is dropped here, so OnCreate can turn
    // names into layer indexes without checking them.
    if (Layers::NameToLayer(p[0]) >= 0 && Layers::NameToLayer(p[1]) >= 0) _ignoreLayerPairs.emplace_back(p[0], p[1]);
  }
}

void PhysicsSettings::OnCreate() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return;
  w->SetGravity(_gravity);
  for (auto& [a, b] : _ignoreLayerPairs) w->IgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b));
}

} // namespace engine
