#pragma once
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// A small vector drawing (assets/sprites/<name>.json), rasterised on demand:
///   { "size": [64, 64], "slice": 0, "shapes": [ { "type": "circle", "center": [32, 32],
///     "radius": 30, "color": "#FFFFFF" }, ... ] }
/// Coordinates are in the drawing's own units with y down, (0, 0) at the top-left corner.
/// Shapes are painted in order; a shape with "erase": true cuts its area out instead.
/// Types: circle (center, radius), ring (center, radius, width), rect (min, max, optional
/// radius for rounded corners), polygon (points), capsule (a, b, radius: a line with round
/// ends), star (center, radius, innerRadius, points, optional rotation in degrees).
/// "slice" > 0 marks a panel drawn in nine parts, with corners of that many units.
class VectorSprite {
public:
  enum class ShapeKind { Circle, Ring, Rect, Polygon, Capsule };

  struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    Vec4 color{1};
    bool erase = false;
    /// Circle and ring centre, rect min, capsule start.
    Vec2 a{0};
    /// Rect max, capsule end.
    Vec2 b{0};
    /// Circle, ring and capsule radius; rect corner radius.
    float radius = 0;
    /// Ring thickness.
    float width = 0;
    /// Polygon corners (stars become polygons).
    std::vector<Vec2> points;
  };

  /// Size of the drawing in its own units; its aspect is kept when rasterised.
  Vec2 size{64, 64};
  /// Corner size of a nine-part panel, drawing units; 0 for a plain picture.
  float slice = 0;
  std::vector<Shape> shapes;

  /// Reads a drawing; false with a reason in `error` when the JSON is not one.
  static bool FromJson(const nlohmann::json& j, VectorSprite& out, std::string& error);
  /// The magenta square drawn in place of a missing sprite.
  static const VectorSprite& Missing();
  /// Signed distance in drawing units from `p` to the shape's edge (negative inside).
  static float Distance(const Shape& s, Vec2 p);
  /// Paints the drawing into a new RGBA surface of width x height pixels (straight alpha,
  /// anti-aliased edges). The caller frees it with SDL_FreeSurface. Null on failure.
  SDL_Surface* Rasterize(int width, int height) const;
};

} // namespace engine
