/*
 * Reads a list of shapes from JSON and paints them into an SDL surface. Each shape is reduced to a
 * signed distance, negative inside, and the distance at a pixel's centre becomes that pixel's
 * coverage, which also softens the edges. FromJson fills the drawing through ReadShape; Rasterize
 * limits each shape to its ShapeBounds, asks Distance for each pixel there and blends in list
 * order. A new kind of shape therefore needs a case in ReadShape, ShapeBounds and Distance alike.
 */
#include "engine/ui/VectorSprite.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using json = nlohmann::json;

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // t is the place of the nearest point along the segment, held to 0..1 so that the ends count. A
  // segment of zero length would divide by zero, so it is treated as the point a.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
  const Vec2 half = (max - min) * 0.5f;
  // The corner radius is limited to half the shorter side: a 10 by 4 rectangle with radius 5 gets
  // 2.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // q is measured from the corner of the rectangle shrunk by r, using symmetry to handle one
  // quadrant. For a square from 0 to 10 with r = 2, the point (10, 10) gives q = (3, 3) and a
  // distance of 4.24 - 2 = 2.24, so the sharp corner lies outside.
  const Vec2 q = glm::abs(p - (min + half)) - (half - Vec2(r));
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  if (pts.size() < 3) return 1e9f;
  float d = 1e9f;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included. The division
  // in the crossing test cannot be by zero, because it is reached only when the two ends lie on
  // different sides of p.y.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
    // Even-odd crossing test on a horizontal ray.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int count, float rotationDeg) {
  std::vector<Vec2> pts;
  const int n = std::clamp(count, 3, 128);
  const float start = glm::radians(rotationDeg - 90.0f); // first point straight up
  // Outer and inner points alternate: 5 tips give 10 points, 36 degrees apart.
  for (int i = 0; i < 2 * n; ++i) {
    const float a = start + static_cast<float>(i) * glm::pi<float>() / static_cast<float>(n);
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(center + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

// Required fields are read with at(), which throws when they are missing; FromJson catches that
// and turns it into the error text. Only faults found here by hand return false directly.
bool ReadShape(const json& j, VectorSprite::Shape& s, std::string& error) {
  if (!j.is_object()) {
    error = "a shape must be an object";
    return false;
  }
  const std::string type = j.value("type", "");
  s.color = j.contains("color") ? j["color"].get<Vec4>() : Vec4(1);
  s.erase = j.value("erase", false);
  if (type == "circle" || type == "ring") {
    s.kind = type == "circle" ? VectorSprite::ShapeKind::Circle : VectorSprite::ShapeKind::Ring;
    s.a = j.at("center").get<Vec2>();
    s.radius = j.at("radius").get<float>();
    if (type == "ring") s.width = j.at("width").get<float>();
  } else if (type == "rect" || type == "roundedRect") {
    s.kind = VectorSprite::ShapeKind::Rect;
    s.a = j.at("min").get<Vec2>();
    s.b = j.at("max").get<Vec2>();
    s.radius = j.value("radius", 0.0f);
  } else if (type == "polygon") {
    s.kind = VectorSprite::ShapeKind::Polygon;
    s.points = j.at("points").get<std::vector<Vec2>>();
    if (s.points.size() < 3) {
      error = "a polygon needs at least 3 points";
      return false;
    }
  } else if (type == "capsule") {
    s.kind = VectorSprite::ShapeKind::Capsule;
    s.a = j.at("a").get<Vec2>();
    s.b = j.at("b").get<Vec2>();
    s.radius = j.at("radius").get<float>();
  } else if (type == "star") {
    s.kind = VectorSprite::ShapeKind::Polygon;
    s.points = StarPoints(j.at("center").get<Vec2>(), j.at("radius").get<float>(), j.at("innerRadius").get<float>(),
                          j.value("points", 5), j.value("rotation", 0.0f));
  } else {
    error = "unknown shape type \"" + type + "\"";
    return false;
  }
  return true;
}

// Bounds of a shape in drawing units, for skipping pixels it cannot touch.
void ShapeBounds(const VectorSprite::Shape& s, Vec2& lo, Vec2& hi) {
  switch (s.kind) {
  case VectorSprite::ShapeKind::Circle:
    lo = s.a - s.radius, hi = s.a + s.radius;
    return;
  case VectorSprite::ShapeKind::Ring:
    // The band lies half inside and half outside the radius: radius 10 with width 4 covers
    // distances 8 to 12 from the centre.
    lo = s.a - (s.radius + s.width * 0.5f), hi = s.a + (s.radius + s.width * 0.5f);
    return;
  case VectorSprite::ShapeKind::Rect:
    lo = glm::min(s.a, s.b), hi = glm::max(s.a, s.b);
    return;
  case VectorSprite::ShapeKind::Capsule:
    lo = glm::min(s.a, s.b) - s.radius, hi = glm::max(s.a, s.b) + s.radius;
    return;
  case VectorSprite::ShapeKind::Polygon:
    lo = hi = s.points.empty() ? Vec2(0) : s.points[0];
    for (Vec2 p : s.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return;
  }
}

// Paints `cov` of colour `c` over the destination pixel (straight alpha).
void Over(float* dst, const Vec4& c, float cov) {
  const float sa = c.a * cov;
  const float da = dst[3];
  const float oa = sa + da * (1 - sa);
  // Dividing by the resulting alpha keeps the colour unmultiplied: opaque red at coverage 0.5 over
  // an empty pixel stays full red with alpha 0.5. When the result is fully transparent there is
  // nothing to divide by, so the colour becomes 0.
  for (int k = 0; k < 3; ++k) dst[k] = oa > 0 ? (c[k] * sa + dst[k] * da * (1 - sa)) / oa : 0;
  dst[3] = oa;
}
} // namespace

// One bad shape rejects the whole drawing. Since `out` is reset and filled while reading, it may
// hold a partial drawing after a failure and should be used only when the result is true.
bool VectorSprite::FromJson(const json& j, VectorSprite& out, std::string& error) {
  try {
    if (!j.is_object() || !j.contains("shapes") || !j["shapes"].is_array()) {
      error = "a sprite needs a \"shapes\" list";
      return false;
    }
    out = VectorSprite{};
    if (j.contains("size")) out.size = j["size"].get<Vec2>();
    // Written as a negated test so that not-a-number is refused too.
    if (!(out.size.x > 0 && out.size.y > 0)) {
      error = "\"size\" must be positive";
      return false;
    }
    out.slice = std::max(0.0f, j.value("slice", 0.0f));
    for (const json& sj : j["shapes"]) {
      Shape s;
      if (!ReadShape(sj, s, error)) return false;
      out.shapes.push_back(std::move(s));
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

const VectorSprite& VectorSprite::Missing() {
  // Built on the first call and shared from then on. The square spans the default size, so it
  // fills the whole picture.
  static const VectorSprite missing = [] {
    VectorSprite s;
    Shape square;
    square.kind = ShapeKind::Rect;
    square.a = {0, 0};
    square.b = s.size;
    square.color = {1, 0, 1, 1};
    s.shapes.push_back(square);
    return s;
  }();
  return missing;
}

float VectorSprite::Distance(const Shape& s, Vec2 p) {
  switch (s.kind) {
  case ShapeKind::Circle:
    return glm::length(p - s.a) - s.radius;
  case ShapeKind::Ring:
    return std::abs(glm::length(p - s.a) - s.radius) - s.width * 0.5f;
  case ShapeKind::Rect:
    return RoundedRectDistance(p, s.a, s.b, s.radius);
  case ShapeKind::Polygon:
    return PolygonDistance(p, s.points);
  case ShapeKind::Capsule:
    return SegmentDistance(p, s.a, s.b) - s.radius;
  }
  return 1e9f;
}

SDL_Surface* VectorSprite::Rasterize(int width, int height) const {
  // Sizes are forced into 1..2048, so the surface can differ from what was asked; callers should
  // read its real width and height.
  width = std::clamp(width, 1, 2048);
  height = std::clamp(height, 1, 2048);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // A 64 by 64 drawing at 128 by 32 pixels has 0.5 by 2 units per pixel. The larger value, 2, then
  // sets the width of the soft edge on both axes.
  const Vec2 unitsPerPixel = size / Vec2(width, height);
  // Edges are blended over about one pixel, measured in drawing units.
  const float pixelsPerUnit = 1.0f / std::max(unitsPerPixel.x, unitsPerPixel.y);
  // Shapes are blended in floats and converted to bytes once at the end, so rounding does not
  // build up from shape to shape.
  std::vector<float> acc(static_cast<size_t>(width) * height * 4, 0.0f);
  for (const Shape& s : shapes) {
    Vec2 lo{0}, hi{0};
    ShapeBounds(s, lo, hi);
    // One pixel of margin for the soft edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x / unitsPerPixel.x)) - 1);
    // Limiting the range to the surface keeps the index into acc valid; a shape wholly outside
    // leaves an empty range and paints nothing.
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y / unitsPerPixel.y)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(hi.x / unitsPerPixel.x)) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(hi.y / unitsPerPixel.y)) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Vec2 p = (Vec2(x, y) + 0.5f) * unitsPerPixel;
        // A centre exactly on the edge gets coverage 0.5; half a pixel inside gives 1 and half a
        // pixel outside gives 0.
        const float cov = std::clamp(0.5f - Distance(s, p) * pixelsPerUnit, 0.0f, 1.0f);
        if (cov <= 0) continue;
        float* dst = &acc[(static_cast<size_t>(y) * width + x) * 4];
        // Erasing lowers only the alpha, so it affects what earlier shapes painted while later
        // shapes can paint over the hole.
        if (s.erase)
          dst[3] *= 1 - cov * s.color.a;
        else
          Over(dst, s.color, cov);
      }
  }
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  // Rows are stepped by pitch, not width * 4, because SDL may pad them.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 4; ++k)
        pixels[y * surface->pitch + x * 4 + k] = static_cast<uint8_t>(
            std::lround(std::clamp(acc[(static_cast<size_t>(y) * width + x) * 4 + k], 0.0f, 1.0f) * 255));
  return surface;
}

} // namespace engine
