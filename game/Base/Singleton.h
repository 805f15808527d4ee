#pragma once
#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/World.h"
#include "game/Base/SingletonBase.h"

#include <mutex>

namespace game {

/// Base of the scene managers (GameplayManager, CameraManager, ...): a component with one
/// instance handed out by Instance(). A missing manager is created on demand; duplicates are
/// destroyed and the first one found stays in use.
template <class T> class Singleton : public Component, public SingletonBase {
public:
  /// Keep the manager's object alive across scene loads.
  bool _persistent = true;

  void Configure(const Config& cfg) override { cfg.Get("_persistent", _persistent); }

  /// The manager, or null once the app is quitting (or without a world).
  static T* Instance();

  void OnCreate() override {
    if (_persistent) Object().SetPersistent(true);
    OnAwake();
  }
  void OnApplicationQuit() override { MarkQuitting(); }

protected:
  /// The subclass's own creation-time set-up.
  virtual void OnAwake() {}

private:
  static T* FindOrCreate(World& world);
  static inline Ref<T> _instance;
  // Recursive: a manager created here may ask for its own Instance while it is being set up.
  static inline std::recursive_mutex Lock;
};

template <class T> T* Singleton<T>::Instance() {
  if (Quitting()) {
    Log::Warning("[{0}<{1}>] Instance will not be returned because the application is quitting.", "Singleton",
                 T::StaticTypeName);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(Lock);
  if (T* live = _instance.Get(); live && !live->Destroying() && !live->Object().Destroying()) return live;
  World* world = World::Current();
  if (!world) return nullptr;
  _instance = FindOrCreate(*world);
  return _instance.Get();
}

template <class T> T* Singleton<T>::FindOrCreate(World& world) {
  Scene& scene = world.GetScene();
  std::vector<T*> found = scene.FindAll<T>(true);
  if (found.empty()) {
    Log::Info("[{0}<{1}>] An instance is needed in the scene and no existing instances were found, so a new "
              "instance will be created.",
              "Singleton", T::StaticTypeName);
    SceneObject& obj = scene.Create(fmt::format("({0}){1}", "Singleton", T::StaticTypeName));
    return &obj.Add<T>();
  }
  if (found.size() > 1) {
    Log::Warning("[{0}<{1}>] There should never be more than one {2} of type {3} in the scene, but {4} were found. "
                 "The first instance found will be used, and all others will be destroyed.",
                 "Singleton", T::StaticTypeName, "Singleton", T::StaticTypeName, found.size());
    for (size_t i = 1; i < found.size(); ++i) scene.DestroyComponent(found[i]);
  }
  return found[0];
}

} // namespace game
