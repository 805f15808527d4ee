#pragma once
#include "engine/assets/FieldReader.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// Collects the work that must wait until a whole template or scene is built: references by path.
class BuildContext {
public:
  explicit BuildContext(SceneObject* root) : root(root) {}
  SceneObject* root;
  std::vector<std::function<void()>> deferred;
  void Run();
};

/// Resolves an object path as configured fields write it:
/// "." this object, "./A/B" below it, "../A" beside it, "/A/B" from the scene's roots,
/// "A/B" below the root of the template being built, else from the scene's roots.
SceneObject* ResolveObjectPath(SceneObject& owner, SceneObject* buildRoot, const std::string& path);

/// The configured fields of one component entry in a template or scene, read and checked by the
/// engine's field reader (Get, AtLeast, Above, InRange, OneOf, Mask).
/// Bad values are logged with the object and field names and leave the field at its default.
class Config : public engine::FieldReader {
public:
  Config(const nlohmann::json& j, SceneObject& owner, const char* typeName, BuildContext* ctx = nullptr)
      : FieldReader(j, Reporter(owner, typeName)), _owner(owner), _ctx(ctx) {}

  SceneObject& Owner() const { return _owner; }

  /// A reference to a component of type T on the object at the configured path (resolved once
  /// the build is complete). A path that finds nothing is a configuration error.
  template <class T> void GetRef(const char* key, Ref<T>& out) const {
    std::string path;
    if (!Get(key, path) || path.empty()) return;
    Defer([this_ = *this, key = std::string(key), path, &out]() { out = this_.template Resolve<T>(key, path); });
  }
  template <class T> void GetRefs(const char* key, std::vector<Ref<T>>& out) const {
    std::vector<std::string> paths;
    if (!Get(key, paths)) return;
    Defer([this_ = *this, key = std::string(key), paths, &out]() {
      out.clear();
      for (auto& p : paths)
        if (T* t = this_.template Resolve<T>(key, p)) out.push_back(t);
    });
  }

private:
  static Report Reporter(SceneObject& owner, const char* typeName);
  template <class T> T* Resolve(const std::string& key, const std::string& path) const {
    SceneObject* o = ResolveObjectPath(_owner, _ctx ? _ctx->root : nullptr, path);
    T* t = nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      t = o;
    else if (o)
      t = o->Get<T>();
    if (!t) Error(key, "'" + path + "' was not found in the scene");
    return t;
  }
  void Defer(std::function<void()> f) const {
    if (_ctx)
      _ctx->deferred.push_back(std::move(f));
    else
      f();
  }
  SceneObject& _owner;
  BuildContext* _ctx;
};

} // namespace engine
