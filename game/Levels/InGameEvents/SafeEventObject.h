#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/IEventObject.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"

namespace game {

/// Lets a random event show, hide and reset the safe on the same object and ask whether it has
/// been opened.
class SafeEventObject : public Component, public IEventObject {
  SCRAPDAYS_COMPONENT(SafeEventObject)
public:
  void OnCreate() override;

  bool IsObjectPlayed() override;
  /// Closes the safe and puts it into the world.
  void Show() override;
  /// Closes the safe in place.
  void OnReset() override;
  /// Closes the safe and takes it out of the world.
  void Hide() override;

private:
  SafeWithLoot* Safe();

  Ref<SafeWithLoot> _safe;
  bool _reportedMissing = false;
};

} // namespace game
