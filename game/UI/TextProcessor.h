#pragma once
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// Short number texts for the UI: thousands as "K" with the device's separators.
class TextProcessor {
public:
  /// Below 1000 and above 999999: the plain integer. Otherwise thousands with two decimals
  /// below 10000, one below 100000, none above, and a "K": 1500 gives "1.50K", 999999 "1,000K".
  static std::string GetAmount(int amount);

  /// The separators GetAmount uses. Read once from the user's locale (English when it has
  /// none); tests and a settings screen may set them.
  static void SetNumberFormat(std::string decimalSeparator, std::string groupSeparator);
  /// Back to the user's locale.
  static void UseDeviceNumberFormat();
};

} // namespace game
