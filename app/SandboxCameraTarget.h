#pragma once
#include "engine/scene/Component.h"

/// The sandbox's stand-in for the game's camera target setter: when it starts it points the
/// gameplay camera at the object tagged "Player" and starts following it, through camera events.
class SandboxCameraTarget : public Component {
  SCRAPDAYS_COMPONENT(SandboxCameraTarget)
public:
  void OnStart() override;

  /// Keeps the type linked into programs that build the sandbox.
  static bool Linked();
};
