#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class DebugDrawSource;

/// World-space debug lines for the F3 overlay. Lines added while the overlay is off are dropped,
/// so producers may call freely; the list holds one frame and is cleared after drawing.
class DebugDraw {
public:
  struct Line {
    Vec3 a, b;
    Vec4 color;
  };
  static constexpr size_t MaxLines = 8192;

  static bool Enabled();
  static void SetEnabled(bool enabled);

  static void AddLine(const Vec3& a, const Vec3& b, const Vec4& color);
  /// The twelve edges of an axis-aligned box.
  static void AddBox(const Vec3& min, const Vec3& max, const Vec4& color);
  /// A circle on the horizontal plane through `centre`.
  static void AddCircle(const Vec3& centre, float radius, const Vec4& color, int segments = 32);

  static void AddSource(DebugDrawSource* source);
  static void RemoveSource(DebugDrawSource* source);
  /// Asks every source for its lines (the renderer, before drawing them).
  static void CollectFromSources();
  static const std::vector<Line>& Lines();
  static void Clear();
};

} // namespace engine
