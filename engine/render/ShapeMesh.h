#pragma once
#include "engine/core/Math.h"

#include <array>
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
  /// Small number of this mesh, distinct among the first few thousand made (draw ordering).
  uint32_t id = 0;
  /// Radius of the round outline (the larger of its two across the ground), 0 for boxes.
  float roundRadius = 0;
  /// The mesh maps onto itself turned about its y axis by any multiple of 2 pi / turns (its
  /// corners onto corners, its faces onto faces); 0 when only a whole turn does that.
  int turns = 0;

  /// Levels of detail: the same shape cut more coarsely, for when it is small on screen. Every
  /// mesh of a family holds the same list, finest first; a box has one level, repeated.
  static constexpr int DetailLevels = 3;
  std::array<const ShapeMesh*, DetailLevels> levels{};

  /// The mesh of this family to draw when the round outline is `radiusPixels` on screen: the
  /// coarsest whose outline stays within a fraction of a pixel of the finest one's.
  const ShapeMesh& ForScreenRadius(float radiusPixels) const;

  /// The shared mesh of a kind at a size (full extents) and, for rings, an inner radius
  /// fraction, at its finest level. Built once per distinct key with its coarser levels;
  /// sprites have no mesh (null).
  static const ShapeMesh* Get(ShapeKind kind, const Vec3& size, float inner = 0);
};

} // namespace engine
