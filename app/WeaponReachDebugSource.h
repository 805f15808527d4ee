#pragma once
#include "app/Namespace.h"
#include "engine/core/Handle.h"
#include "engine/render/DebugDrawSource.h"

#include <vector>

namespace framework {
class AutoAim;
} // namespace framework

namespace app {

/// F3: the reach of every auto-aim on the ground around its character, red while it holds a target.
class WeaponReachDebugSource : public DebugDrawSource {
public:
  WeaponReachDebugSource();
  void DrawDebug() override;

private:
  std::vector<AutoAim*> _found;
  /// The auto-aims of the scene as last looked up; handles, since one may go before the next look.
  std::vector<Ref<AutoAim>> _aims;
  double _foundAt = -1;
};

} // namespace app
