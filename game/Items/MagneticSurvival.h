#pragma once
#include "framework/pickers/ItemMagnet.h"
#include "game/Base/Namespace.h"

namespace game {

/// A magnetic pick-up that was thrown: once the magnet takes hold of it, its hop stops so that
/// the pull alone moves it.
class MagneticSurvival : public ItemMagnet {
  SCRAPDAYS_COMPONENT(MagneticSurvival)
public:
  void SetTarget(SceneObject& target) override;
};

} // namespace game
