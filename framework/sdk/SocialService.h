#pragma once
#include "framework/Namespace.h"

#include <functional>
#include <memory>

namespace framework {

/// The social platform's SDK, as far as the game uses it: is it up, bring it up, and tell it
/// that the app became active. The app installs a bridge to the real SDK; by default a local
/// stand-in (LocalSocialService) answers.
class SocialService {
public:
  using InitDone = std::function<void()>;
  /// Called by the SDK when it hides the game behind its own screen (false) and shows it again (true).
  using GameShown = std::function<void(bool isGameShown)>;

  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  /// Starts the SDK; `onDone` runs when the attempt has finished, whether it worked or not.
  virtual void Initialize(InitDone onDone, GameShown onGameShown) = 0;
  /// Reports an app activation (start or resume).
  virtual void ActivateApp() = 0;

  /// The service in use; never null.
  static SocialService& Current();
  /// Replaces the service; null puts a fresh local stand-in back.
  static void Install(std::unique_ptr<SocialService> service);
};

} // namespace framework
