#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

/// Builds scene objects from JSON trees. A node:
///   { "name", "template", "tag", "layer" (name or index), "active", "position", "rotation"
///     (Euler degrees), "scale" (number or [x, y, z]), "components": [{"type": ..., fields}],
///     "children": [nodes] }
/// A node naming a "template" starts from assets/templates/<id>.json: its own fields replace the
/// template's, its components merge into the template's components of the same type (in order),
/// and its children are added after the template's.
class Templates {
public:
  /// Builds a node under `parent` (a root when null). Returns the new root object, or null.
  static SceneObject* Build(const nlohmann::json& node, SceneObject* parent = nullptr);
  /// Creates an object from a template asset at a pose.
  static SceneObject* Instantiate(const std::string& templateId, SceneObject* parent = nullptr,
                                  std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
  /// Loads assets/scenes/<id>.json: every node of its "objects" list becomes a root.
  static bool LoadScene(const std::string& sceneId);
  /// Builds every node of an inline scene document ({"objects": [...]}).
  static bool BuildScene(const nlohmann::json& scene);

  /// Observers of objects created from a template (the trace uses this).
  using CreatedHook = std::function<void(SceneObject&, const std::string& templateId)>;
  static void SetCreatedHook(CreatedHook hook);
  /// Observer of objects built from a template as they are destroyed (the trace uses this):
  /// called once per such object, before its components are disabled, parents before children.
  using DestroyedHook = std::function<void(SceneObject&, const std::string& templateId)>;
  static void SetDestroyedHook(DestroyedHook hook);
  /// Called by the world for every object of a tree it is about to destroy.
  static void NotifyDestroyed(SceneObject& root);
};

} // namespace engine
