#pragma once
#include "app/Namespace.h"
#include "engine/physics/DebugShape.h"
#include "engine/render/DebugDrawSource.h"

#include <vector>

namespace app {

/// F3: the outline of every collider of the collision world (solids grey-green, triggers amber).
class ColliderDebugSource : public DebugDrawSource {
public:
  ColliderDebugSource();
  void DrawDebug() override;

private:
  static void DrawBox(const DebugShape& s, const Vec4& color);
  static void DrawRound(const DebugShape& s, const Vec4& color);

  std::vector<DebugShape> _shapes;
};

} // namespace app
