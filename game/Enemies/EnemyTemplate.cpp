/*
 * Finds an enemy's name by walking template JSON, without building an object. Each node is first
 * searched for a name in its own components; only when it has none is the template it refers to
 * loaded and searched the same way, so the nearest override wins.
 */
#include "game/Enemies/EnemyTemplate.h"

#include "engine/assets/Assets.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
bool OwnName(const nlohmann::json& node, std::string& out) {
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return false;
  for (const nlohmann::json& c : *comps)
    if (c.is_object() && c.value("type", "") == "SpawnedEnemy") {
      // A SpawnedEnemy entry without a string name doesn't end the search; the components after it
      // are still looked at.
      auto n = c.find("_enemyName");
      if (n != c.end() && n->is_string()) {
        out = n->get<std::string>();
        return true;
      }
    }
  return false;
}

std::string NameWithin(const nlohmann::json& node, int depth) {
  std::string name;
  // The depth limit ends a chain of templates that leads back to itself: depths 0 to 16 are read,
  // depth 17 gives an empty name.
  if (!node.is_object() || depth > 16 || OwnName(node, name)) return name;
  auto t = node.find("template");
  if (t == node.end() || !t->is_string()) return name;
  const std::shared_ptr<const nlohmann::json> inner = Assets::LoadJson("templates/" + t->get<std::string>());
  return inner ? NameWithin(*inner, depth + 1) : name;
}
} // namespace

std::string EnemyTemplate::NameOf(const std::string& templateId) {
  if (templateId.empty()) return {};
  const std::shared_ptr<const nlohmann::json> j = Assets::LoadJson("templates/" + templateId);
  return j ? NameWithin(*j, 0) : std::string();
}

std::string EnemyTemplate::NameIn(const nlohmann::json& node) { return NameWithin(node, 0); }

} // namespace game
