#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ShapeKind { Box, Cylinder, Disc, Sphere, Capsule, Sprite };

/// Name in JSON ("box", "cylinder", "disc", "sphere", "capsule", "sprite"); false when unknown.
bool ParseShapeKind(const std::string& name, ShapeKind& out);
const char* ShapeKindName(ShapeKind kind);

/// A convex, flat-shaded mesh in its object's local space, centred on the origin. Every
/// triangle is wound so that cross(b - a, c - a) points outwards (up for discs).
struct ShapeMesh {
  struct Triangle {
    uint16_t a, b, c;
  };
  std::vector<Vec3> vertices;
  std::vector<Triangle> triangles;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
  /// Seen from both sides (flat shapes).
  bool twoSided = false;

  /// The shared mesh of a kind at a size (full extents) and, for rings, an inner radius
  /// fraction. Built once per distinct key; sprites have no mesh (null).
  static const ShapeMesh* Get(ShapeKind kind, const Vec3& size, float inner = 0);
};

} // namespace engine
