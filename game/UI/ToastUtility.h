#pragma once
#include "game/Base/Namespace.h"

#include <functional>
#include <string>

namespace game {

/// A short message for the player. On a phone the platform's toast shows it; on the desktop it
/// is logged as "ToastMessage: ..." and handed to the screen's toast view when one is set.
class ToastUtility {
public:
  using Shower = std::function<void(const std::string& message)>;

  static void ShowToastMessage(const std::string& message);
  /// Where the desktop shows toasts (the scene's toast view); empty: the log line only.
  static void SetShower(Shower shower);
};

} // namespace game
