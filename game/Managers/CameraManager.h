#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/Base/Singleton.h"

namespace engine {
class Camera;
class VirtualCamera;
} // namespace engine

namespace game {

/// Which of the four virtual cameras of the camera rig is live: the one handed to ChangeCamera
/// gets the priority 11, the other three 1, and the rig shows the highest.
class CameraManager : public Singleton<CameraManager> {
  SCRAPDAYS_COMPONENT(CameraManager)
public:
  /// Priority of the camera asked for.
  static constexpr int LivePriority = 11;
  /// Priority of every other camera.
  static constexpr int IdlePriority = 1;

  /// Follows the player during play.
  Ref<VirtualCamera> _mainGameplayCamera;
  /// Looks at the fallen player.
  Ref<VirtualCamera> _deathCamera;
  /// Looks at the camp's target between the campfire and the player while the offer shows.
  Ref<VirtualCamera> _refillOfferCamera;
  /// Watches the refill point while the character is brought back.
  Ref<VirtualCamera> _refillingCamera;

  void Configure(const Config& cfg) override;
  void OnStart() override;

  VirtualCamera* MainGameplayCamera() const { return _mainGameplayCamera.Get(); }
  VirtualCamera* DeathCamera() const { return _deathCamera.Get(); }
  VirtualCamera* RefillOfferCamera() const { return _refillOfferCamera.Get(); }
  VirtualCamera* RefillingCamera() const { return _refillingCamera.Get(); }

  /// 11 for `virtualCamera`, 1 for the others, in the order main, death, refill offer, refilling.
  /// A camera that is not one of the four leaves all four at 1.
  void ChangeCamera(VirtualCamera* virtualCamera);
  /// Unit vector from `position` towards the main camera (where its rig is taking it, when it is
  /// still blending to a new virtual camera); zero without a camera or at its spot.
  Vec3 GetDirectionToSeeInCamera(const Vec3& position);

private:
  Camera* MainCamera();

  Ref<Camera> _camera;
};

} // namespace game
