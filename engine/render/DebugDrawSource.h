#pragma once

namespace engine {

/// Something that adds its debug lines while the overlay is shown (colliders, navmesh,
/// weapon reach). It leaves the list by itself when destroyed.
class DebugDrawSource {
public:
  virtual ~DebugDrawSource();
  /// Called once per drawn frame while the overlay is on: add lines through DebugDraw.
  virtual void DrawDebug() = 0;
};

} // namespace engine
