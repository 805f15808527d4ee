#pragma once
#include "engine/scene/Layers.h"
#include "game/Base/Namespace.h"

namespace game {

/// The layers the game asks for by name: the ground, which navigation, loot and casts stand on.
class LayersManager {
public:
  /// Index of the layer named "Ground", or -1 when the layer table has none.
  static int GroundLayer() { return Layers::NameToLayer("Ground"); }
  /// The mask of that layer alone; 0 when there is no such layer.
  static LayerMask GroundLayerMask() { return Layers::Bit(GroundLayer()); }
};

} // namespace game
