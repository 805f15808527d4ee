#pragma once
#include "engine/render/DebugDrawSource.h"

#include <vector>

class AutoAim;

/// F3: the reach of every auto-aim on the ground around its character, red while it holds a target.
class WeaponReachDebugSource : public DebugDrawSource {
public:
  WeaponReachDebugSource();
  void DrawDebug() override;

private:
  std::vector<AutoAim*> _aims;
};
