#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <functional>

namespace engine {
class Camera;
} // namespace engine

namespace framework {

/// The framework's input manager: the primary movement the player's character follows, as a
/// 2D vector (x right, y forward). In camera mode (3D) the vector is turned by the camera's yaw
/// onto the ground, so x and y become world X and Z. Each frame it runs its steps in order:
/// buttons, primary movement, secondary movement, shoot axis, camera rotation axis; a derived
/// input manager replaces the steps it needs.
class InputSource : public Component {
  SCRAPDAYS_COMPONENT(InputSource)
public:
  enum class Provider { Keys, External };

  /// "keys" (WASD, arrows, gamepad; default) or "external" (a provider callback or
  /// SetPrimaryMovement from outside, e.g. an on-screen joystick).
  Provider provider = Provider::Keys;
  /// Turn the movement by the camera's yaw (default true).
  bool cameraRelative = true;
  /// Path of the camera object; empty: the main camera when the manager starts.
  Ref<Camera> camera;

  void Configure(const Config& cfg) override;
  void OnStart() override;
  void Update() override;

  /// The primary movement of this frame (turned by the camera in camera mode).
  Vec2 PrimaryMovement() const { return _primaryMovement; }
  /// The primary movement on the ground plane: (x, 0, y).
  Vec3 PrimaryMovement3D() const { return Vec3(_primaryMovement.x, 0, _primaryMovement.y); }
  /// Sets the primary movement from a raw 2D direction (turned by the camera in camera mode).
  void SetPrimaryMovement(Vec2 direction);
  /// The raw direction source for the "external" provider, read once per frame.
  void SetMovementProvider(std::function<Vec2()> provider);
  /// The camera the movement is turned by, and whether to turn by it.
  void SetCamera(Camera* cam, bool relative);

  /// The camera-rotation step: a 2D direction turned by the camera's yaw (unchanged without a
  /// camera). A camera looking straight down turns by its up vector instead.
  Vec2 ApplyCameraRotation(Vec2 direction) const;

protected:
  /// Called once when first active: takes the main camera if none was configured.
  virtual void Initialize();
  /// One frame of input (the per-frame update).
  virtual void ProcessInput();
  virtual void ReadButtons() {}
  /// Reads the provider and sets the primary movement.
  virtual void UpdatePrimaryMovement();
  virtual void UpdateSecondaryMovement() {}
  virtual void UpdateShootAxis() {}
  virtual void UpdateCameraRotationAxis() {}

  Vec2 _primaryMovement{0};

private:
  std::function<Vec2()> _provider;
};

} // namespace framework
