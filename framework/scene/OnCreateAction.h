#pragma once
#include "engine/core/Handle.h"
#include "framework/Namespace.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

/// One step an OnCreateActions component runs when its object is instantiated. Kinds are
/// registered by name (OnCreateActions::RegisterKind) and built from their JSON entry.
class OnCreateAction {
public:
  virtual ~OnCreateAction() = default;
  /// Reads the entry's own fields; false with a reason in `error` rejects the entry.
  virtual bool Read(const nlohmann::json& entry, std::string& error);
  /// Finds what the action works on, once the owner's object and children exist. The default
  /// resolves "target" (a path like "./Model"; the owner itself when absent).
  virtual bool Resolve(SceneObject& owner, std::string& error);
  /// Runs the action; returns true when it wants Tick calls on the following frames.
  virtual bool Run(SceneObject& owner) = 0;
  /// One frame of a running action; returns false once it is done.
  virtual bool Tick(float /*dt*/) { return false; }

protected:
  SceneObject* Target() const { return _target.Get(); }
  std::string _targetPath = ".";

private:
  Ref<SceneObject> _target;
};

} // namespace framework
