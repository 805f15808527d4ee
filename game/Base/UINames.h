#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// Sprite names used inside rich-text labels; both sprites must exist in the labels' sprite sheet.
class UINames {
public:
  /// The bottle-cap icon.
  static constexpr const char* CapsUIFontIcon = "IconCoin";
  /// The full health and ammunition icon.
  static constexpr const char* RefillAmmoHealthUIFontIcon = "IconHPAmmoMax";
};

} // namespace game
