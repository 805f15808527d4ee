#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// What every scene-manager singleton shares: whether the app has begun to quit.
/// (The generic managers derive from Singleton<T>, which derives from this.)
class SingletonBase {
public:
  /// False until the app begins to quit; then every manager's Instance() returns null.
  static bool Quitting() { return _quitting; }
  /// The app is quitting; never undone while the process runs.
  static void MarkQuitting() { _quitting = true; }
  /// Test-only: a new test starts as a fresh process would.
  static void ResetQuittingForTests() { _quitting = false; }

private:
  static inline bool _quitting = false;
};

} // namespace game
