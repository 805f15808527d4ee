/*
 * Default reading and resolving of an action's target: Read stores the path, and Resolve later
 * turns it into the object that Target() returns.
 */
#include "framework/scene/OnCreateAction.h"

#include "engine/scene/Config.h"

namespace framework {

bool OnCreateAction::Read(const nlohmann::json& entry, std::string& error) {
  // Without the field the path stays ".", the owner itself.
  if (!entry.contains("target")) return true;
  if (engine::FieldReader::Read(entry, "target", _targetPath) != engine::FieldRead::Ok || _targetPath.empty()) {
    error = "'target' must be an object path";
    return false;
  }
  return true;
}

bool OnCreateAction::Resolve(SceneObject& owner, std::string& error) {
  _target = ResolveObjectPath(owner, nullptr, _targetPath);
  if (_target) return true;
  error = "target '" + _targetPath + "' was not found";
  return false;
}

} // namespace framework
