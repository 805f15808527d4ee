#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class InputSource;

/// The sandbox's own stand-in for character movement: walks its object along the input
/// source's primary movement and carries a camera along at a fixed offset. To be replaced by
/// the character's movement and the camera rig.
class SandboxMover : public Component {
  SCRAPDAYS_COMPONENT(SandboxMover)
public:
  /// Walking speed in units per second at full input (default 5).
  float speed = 5.0f;
  /// Path of a camera object kept at its starting offset from this object (optional).
  Ref<SceneObject> follow;

  void Configure(const Config& cfg) override;
  void OnStart() override;
  void Update() override;

  /// Keeps the type linked into programs that build the sandbox.
  static bool Linked();

private:
  Ref<InputSource> _input;
  Vec3 _followOffset{0};
};
