#include "engine/render/Shape.h"

#include "engine/core/Time.h"
#include "engine/render/ShapePose.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace engine {

REGISTER_COMPONENT(Shape);

namespace {
// Per world, so that a nested test world never draws the shapes of another.
std::map<const World*, std::vector<Shape*>>& Lists() {
  static std::map<const World*, std::vector<Shape*>> lists;
  return lists;
}
} // namespace

void Shape::Configure(const Config& cfg) {
  std::string name;
  if (cfg.Get("shape", name) && !ParseShapeKind(name, kind))
    cfg.Error("shape", "unknown shape '" + name + "'; using a box");
  cfg.Get("size", size);
  cfg.Get("color", color);
  cfg.Get("offset", offset);
  cfg.Get("inner", inner);
  cfg.Get("sprite", sprite);
  _orderSet = cfg.Get("order", order);
  if (glm::any(glm::lessThan(size, Vec3(0)))) {
    cfg.Error("size", "negative extents; using their absolute values");
    size = glm::abs(size);
  }
}

void Shape::OnCreate() {
  if (kind == ShapeKind::Disc && !_orderSet) order = -1;
  _mesh = ShapeMesh::Get(kind, size, inner);
}

void Shape::OnEnable() {
  FindPose();
  Remember();
}

void Shape::FindPose() { _pose = GetInParents<ShapePose>(); }
void Shape::OnDisable() {
  ClearFlash();
  Forget();
}

void Shape::Flash(const Vec4& tint, float seconds) {
  _flashTint = tint;
  _flashUntil = seconds > 0 ? Time::GameTime() + seconds : 0;
}

bool Shape::Flashing() const { return _flashUntil > 0 && Time::GameTime() < _flashUntil; }

Vec4 Shape::DrawColor() const { return Flashing() ? Vec4(Vec3(_flashTint), color.a) : color; }
Shape::~Shape() { Forget(); }

void Shape::Remember() {
  if (_listed) return;
  _world = World::Current();
  Lists()[_world].push_back(this);
  _listed = true;
}

void Shape::Forget() {
  if (!_listed) return;
  auto it = Lists().find(_world);
  if (it != Lists().end()) {
    // The list stays even when empty: pooled objects come and go every frame, and a list
    // that is kept needs no new memory when they return.
    std::erase(it->second, this);
  }
  _listed = false;
}

const std::vector<Shape*>& Shape::Live(const World* world) {
  static const std::vector<Shape*> none;
  auto it = Lists().find(world);
  return it == Lists().end() ? none : it->second;
}

void Shape::SetShape(ShapeKind newKind, const Vec3& newSize, float newInner) {
  kind = newKind;
  size = glm::abs(newSize);
  inner = newInner;
  _mesh = ShapeMesh::Get(kind, size, inner);
}

Mat4 Shape::ModelMatrix() const {
  const Mat4 own = glm::translate(GetTransform().WorldMatrix(), offset);
  if (const ShapePose* pose = _pose.Get()) return pose->Matrix() * own;
  return own;
}

void Shape::WorldBounds(Vec3& outMin, Vec3& outMax) const { WorldBounds(ModelMatrix(), outMin, outMax); }

void Shape::WorldBounds(const Mat4& m, Vec3& outMin, Vec3& outMax) const {
  Vec3 lo = _mesh ? _mesh->boundsMin : -size * 0.5f;
  Vec3 hi = _mesh ? _mesh->boundsMax : size * 0.5f;
  if (!_mesh) lo.z = hi.z = 0;
  // Transform the box by its centre and absolute axes: exact for any rotation and scale.
  Vec3 c = Vec3(m * Vec4((lo + hi) * 0.5f, 1.0f));
  Vec3 e = (hi - lo) * 0.5f;
  Vec3 ext = glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
  if (kind == ShapeKind::Sprite) ext = Vec3(glm::length(ext)); // a billboard turns to any side
  outMin = c - ext;
  outMax = c + ext;
}

} // namespace engine
