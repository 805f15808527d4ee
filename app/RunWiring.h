#pragma once
#include "app/ColliderDebugSource.h"
#include "app/JoystickKeyFeed.h"
#include "app/NavMeshDebugSource.h"
#include "app/RunAudio.h"
#include "app/SpriteSheetDrawer.h"
#include "app/UiBridge.h"
#include "app/WeaponReachDebugSource.h"

namespace engine {
class World;
} // namespace engine

namespace app {

/// What connects the engine's services to a running world for one run: the UI canvases in the
/// renderer and the pointer path, the sprite sheet in the world pass, keys and pad through the
/// joystick, and the F3 overlay's line sources. Create it before the scene so that the UI is the
/// first to see pointers.
class RunWiring {
public:
  RunWiring();
  ~RunWiring();
  RunWiring(const RunWiring&) = delete;
  RunWiring& operator=(const RunWiring&) = delete;

  /// One frame of the app: keys and pad reach the joystick, the world steps, the sound follows.
  void Step(World& world, float realDt);
  UiBridge& Ui() { return _ui; }
  RunAudio& Sound() { return _audio; }

private:
  UiBridge _ui;
  SpriteSheetDrawer _sprites;
  JoystickKeyFeed _keys;
  ColliderDebugSource _colliders;
  NavMeshDebugSource _navMesh;
  WeaponReachDebugSource _weaponReach;
  RunAudio _audio;
};

} // namespace app
