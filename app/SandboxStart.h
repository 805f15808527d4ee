#pragma once
#include "app/Namespace.h"
#include "engine/scene/Component.h"

namespace app {

/// The sandbox's stand-in for the game's start-up flow until the demo map has one: when it
/// starts it raises "Load" (the inventory reads its file and the HUD counts up to it) and shows
/// the resources panel, as the gameplay manager does when a game starts.
class SandboxStart : public Component {
  SCRAPDAYS_COMPONENT(SandboxStart)
public:
  void OnStart() override;

  /// Keeps the type linked into programs that build the sandbox.
  static bool Linked();
};

} // namespace app
