#pragma once
#include "app/Namespace.h"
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
  std::vector<AutoAim*> _aims;
};

} // namespace app
