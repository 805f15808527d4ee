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
///
/// Per-instance overrides: "set": {"<target>": value, ...} changes single values of the expanded
/// tree, after the template, the node's own fields, components and children are merged in.
/// A target is an optional path of child names ending in '/' (from the node itself), then either
///   - an object field: "position", "rotation", "scale", "active", "layer" or "tag"; or
///   - "Type.field": a field of the first component of that type on that object, replaced whole;
///     "Type.field.inner" reaches into a field that is a JSON object (missing levels are made).
/// Examples: "Shape.color", "Body/Shape.size", "Body/position", "Station/Workbench._trigger".
/// A child path can walk into children that are template instances themselves. An override that
/// names a missing child or a component the object lacks is an error and is skipped; overrides
/// never add components (list them under "components" for that). A template file may carry "set"
/// for the template it is built on, and these apply before the instance's own.
class Templates {
public:
  /// The node with its template and every nested template reference expanded into one plain
  /// tree, overrides applied: what Build builds. Null (with the reason logged) if it can't be.
  static nlohmann::json Expand(const nlohmann::json& node);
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
