/*
 * One shared state holds the overlay switch, the frame's lines and the registered sources.
 * CollectFromSources calls the sources, whose shapes all end up in AddLine, where the switch and
 * the limit are checked.
 */
#include "engine/render/DebugDraw.h"

#include "engine/render/DebugDrawSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct State {
  bool enabled = false;
  std::vector<DebugDraw::Line> lines;
  std::vector<DebugDrawSource*> sources;
  State() { lines.reserve(DebugDraw::MaxLines); }
};
State& S() {
  static State s;
  return s;
}
} // namespace

DebugDrawSource::~DebugDrawSource() { DebugDraw::RemoveSource(this); }

bool DebugDraw::Enabled() { return S().enabled; }

void DebugDraw::SetEnabled(bool enabled) {
  S().enabled = enabled;
  if (!enabled) Clear();
}

void DebugDraw::AddLine(const Vec3& a, const Vec3& b, const Vec4& color) {
  State& s = S();
  // The limit equals the capacity reserved in State, so adding lines doesn't reallocate the list.
  if (s.enabled && s.lines.size() < MaxLines) s.lines.push_back({a, b, color});
}

void DebugDraw::AddBox(const Vec3& lo, const Vec3& hi, const Vec4& color) {
  auto corner = [&](int i) { return Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
  // Bits 0, 1 and 2 of a corner's index choose hi on x, y and z. Drawing only from a clear bit to
  // a set one gives each edge once: corner 0 starts three, corner 7 none.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) AddLine(corner(i), corner(i | bit), color);
}

void DebugDraw::AddCircle(const Vec3& c, float r, const Vec4& color, int segments) {
  segments = std::max(segments, 3);
  auto at = [&](int i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return c + Vec3(std::cos(a) * r, 0, std::sin(a) * r);
  };
  // The last segment ends at `at(segments)`, a full turn, which closes the circle.
  for (int i = 0; i < segments; ++i) AddLine(at(i), at(i + 1), color);
}

void DebugDraw::AddSource(DebugDrawSource* source) {
  auto& v = S().sources;
  if (source && std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void DebugDraw::RemoveSource(DebugDrawSource* source) { std::erase(S().sources, source); }

void DebugDraw::CollectFromSources() {
  if (!S().enabled) return;
  // By index: a source may remove itself while drawing.
  auto& v = S().sources;
  // The size is read again each round, so a source added while drawing is called in the same pass.
  for (size_t i = 0; i < v.size(); ++i) v[i]->DrawDebug();
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() { return S().lines; }
void DebugDraw::Clear() { S().lines.clear(); }

} // namespace engine
