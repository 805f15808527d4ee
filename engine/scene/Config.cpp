/*
 * Runs the lookups that were put off during a build and turns configured paths into objects. They
 * wait in BuildContext until Run, because a path may name an object that is built later.
 */
#include "engine/scene/Config.h"

#include "engine/scene/World.h"

namespace engine {

void BuildContext::Run() {
  // Resolutions may not add more, but stay safe if one does.
  for (size_t i = 0; i < deferred.size(); ++i) {
    // Moved out first, since a call that adds work may reallocate the vector while it runs.
    auto f = std::move(deferred[i]);
    f();
  }
  deferred.clear();
}

SceneObject* ResolveObjectPath(SceneObject& owner, SceneObject* buildRoot, const std::string& path) {
  if (path.empty()) return nullptr;
  if (path == ".") return &owner;
  if (path.rfind("./", 0) == 0) return owner.FindPath(path.substr(2));
  if (path.rfind("../", 0) == 0) return owner.FindPath(path);
  World* w = World::Current();
  if (path[0] == '/') return w ? w->GetScene().Find(path.substr(1)) : nullptr;
  if (buildRoot) {
    SceneObject* o = buildRoot->FindPath(path);
    if (o && o != buildRoot) return o;
    // A path may also start with the root's own name.
    if (path == buildRoot->Name()) return buildRoot;
    // With a root named Car, "Car/Wheel" is cut after four characters and "Wheel" is sought below
    // the root.
    if (path.rfind(buildRoot->Name() + "/", 0) == 0)
      if (SceneObject* r = buildRoot->FindPath(path.substr(buildRoot->Name().size() + 1))) return r;
  }
  return w ? w->GetScene().Find(path) : nullptr;
}

Config::Report Config::Reporter(SceneObject& owner, const char* typeName) {
  // Holds owner by reference and typeName as a bare pointer, so both must outlive the returned
  // function.
  return [&owner, typeName](std::string_view key, const std::string& what) {
    Component::LogAbout(owner, LogLevel::Error, typeName, fmt::format("field '{0}': {1}", key, what));
  };
}

} // namespace engine
