#include "engine/physics/MotionController.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(MotionController);

namespace {
float PlanarDistSq(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

void ReadNonNegative(const Config& cfg, const char* key, float& out) {
  float v = out;
  if (!cfg.Get(key, v)) return;
  if (v < 0) {
    cfg.Error(key, "must not be negative; keeping the default");
    return;
  }
  out = v;
}
} // namespace

MotionController::MotionController() {
  _shape = ColliderShape::Capsule;
  _radius = 0.5f;
  _height = 2;
  _center = Vec3(0, 1, 0);
}

void MotionController::Configure(const Config& cfg) {
  std::string shape;
  if (cfg.Get("shape", shape) && shape != "capsule") cfg.Error("shape", "a MotionController is always a capsule");
  if (cfg.Has("isTrigger")) cfg.Error("isTrigger", "a MotionController is always solid");
  Collider::Configure(cfg);
  _shape = ColliderShape::Capsule;
  _isTrigger = false;
  ReadNonNegative(cfg, "stepOffset", _stepOffset);
  if (cfg.Get("slopeLimit", _slopeLimit)) _slopeLimit = std::clamp(_slopeLimit, 0.0f, 90.0f);
  ReadNonNegative(cfg, "skinWidth", _skinWidth);
  ReadNonNegative(cfg, "gravity", _gravity);
  cfg.Get("useGravity", _useGravity);
  ReadNonNegative(cfg, "groundSnap", _groundSnap);
  ReadNonNegative(cfg, "maxFallSpeed", _maxFallSpeed);
  Rebuild();
}

void MotionController::SetMovement(const Vec3& v) {
  _movement = Vec3(v.x, 0, v.z);
  if (glm::dot(_movement, _movement) > 1e-12f) _direction = glm::normalize(_movement);
}

void MotionController::SetVelocity(const Vec3& v) {
  SetMovement(v);
  _verticalSpeed = v.y;
  _velocity = v;
}

void MotionController::SetDirection(const Vec3& d) {
  Vec3 flat(d.x, 0, d.z);
  if (glm::dot(flat, flat) > 1e-12f) _direction = glm::normalize(flat);
}

bool MotionController::Walkable(const Vec3& n) const { return n.y >= std::cos(glm::radians(_slopeLimit)) - 1e-4f; }

// The rounded bottom meets a step's edge with a steep normal even when the step's top is flat;
// the surface just beyond the edge (away from the capsule's axis) decides whether it can stand.
bool MotionController::StandsOnEdge(const Vec3& contact, const Vec3& centre) const {
  const PhysicsWorld* w = PhysicsWorld::Find();
  Vec3 outward(contact.x - centre.x, 0, contact.z - centre.z);
  if (!w || contact.y > centre.y || glm::dot(outward, outward) < 1e-10f) return false;
  const Vec3 probe = contact + glm::normalize(outward) * 0.05f + Vec3(0, 0.05f, 0);
  RaycastHit hit;
  return w->Raycast(probe, Vec3(0, -1, 0), 0.15f, hit, w->CollidingLayers(Layer()), false) && Walkable(hit.normal);
}

void MotionController::Place(const Vec3& centre) {
  Transform& t = GetTransform();
  const Vec3 offset = t.TransformPoint(_center) - t.Position();
  t.SetPosition(centre - offset);
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncPose(*this);
}

void MotionController::Teleport(const Vec3& position) {
  GetTransform().SetPosition(position);
  _verticalSpeed = 0;
  _velocity = Vec3(0);
  _grounded = false;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncPose(*this);
}

Vec3 MotionController::SweepTo(const Vec3& from, const Vec3& to, Vec3* normal, bool* hit, Vec3* point) {
  if (hit) *hit = false;
  const Vec3 d = to - from;
  const float len = glm::length(d);
  PhysicsWorld* w = PhysicsWorld::Find();
  if (len < 1e-6f || !w) return len < 1e-6f ? from : to;
  float t = 1;
  Vec3 n(0), p(0);
  if (!w->SweepController(*this, from, to, t, n, p)) return to;
  if (hit) *hit = true;
  if (normal) *normal = n;
  if (point) *point = p;
  return from + d / len * std::max(0.0f, t * len - _skinWidth);
}

Vec3 MotionController::Slide(Vec3 pos, Vec3 motion, bool& blocked) {
  blocked = false;
  Vec3 firstWall(0);
  for (int i = 0; i < 3 && glm::dot(motion, motion) > 1e-10f; ++i) {
    const Vec3 target = pos + motion;
    Vec3 n(0);
    bool hit = false;
    pos = SweepTo(pos, target, &n, &hit);
    if (!hit) return target;
    Vec3 rest = target - pos;
    if (Walkable(n)) {
      // Ground it can stand on turns the walk up (or down) along it.
      motion = rest - n * glm::dot(rest, n);
      continue;
    }
    // A wall: slide along it and stay level; the ground is followed afterwards.
    blocked = true;
    Vec3 wall(n.x, 0, n.z);
    if (glm::dot(wall, wall) < 1e-8f) break;
    wall = glm::normalize(wall);
    if (glm::dot(firstWall, firstWall) == 0) {
      firstWall = wall;
      motion = rest - wall * glm::dot(rest, wall);
    } else {
      // A second wall: only the crease between the two is left (nothing, for two upright walls).
      Vec3 crease = glm::cross(firstWall, wall);
      float c2 = glm::dot(crease, crease);
      motion = c2 < 1e-8f ? rest - wall * glm::dot(rest, wall) : crease * (glm::dot(rest, crease) / c2);
    }
  }
  return pos;
}

uint8_t MotionController::Move(const Vec3& displacement) {
  PhysicsWorld* w = PhysicsWorld::Find();
  if (!w || !IsRegistered()) {
    GetTransform().Translate(displacement);
    return MotionNone;
  }
  uint8_t flags = MotionNone;
  const bool wasGrounded = _grounded;
  Vec3 pos = WorldCenter();
  // Something may have moved into it since the last move (another controller, a door).
  w->PushOutController(*this, pos);

  const Vec3 horizontal(displacement.x, 0, displacement.z);
  float climbed = 0;
  if (glm::dot(horizontal, horizontal) > 1e-12f) {
    bool blocked = false;
    Vec3 flat = Slide(pos, horizontal, blocked);
    if (blocked && wasGrounded && _stepOffset > 0) {
      const Vec3 up = SweepTo(pos, pos + Vec3(0, _stepOffset, 0));
      bool blockedHigh = false;
      const Vec3 high = Slide(up, horizontal, blockedHigh);
      if (PlanarDistSq(high, pos) > PlanarDistSq(flat, pos) + 1e-6f) {
        flat = high;
        climbed = up.y - pos.y;
        blocked = blockedHigh;
      }
    }
    if (blocked) flags |= MotionSides;
    pos = flat;
  }

  const float vertical = displacement.y;
  if (vertical > 0) {
    bool hit = false;
    pos = SweepTo(pos, pos + Vec3(0, vertical, 0), nullptr, &hit);
    if (hit) flags |= MotionAbove;
  }
  const float fall = climbed + std::max(0.0f, -vertical);
  const float reach = fall + (wasGrounded && vertical <= 0 ? _groundSnap : 0);
  _grounded = false;
  if (reach > 0) {
    Vec3 n(0), contact(0);
    bool hit = false;
    const Vec3 target = pos - Vec3(0, reach, 0);
    const Vec3 down = SweepTo(pos, target, &n, &hit, &contact);
    if (!hit) {
      pos.y -= fall; // nothing within reach: fall only as far as gravity says, not by the snap
    } else if (Walkable(n) || StandsOnEdge(contact, down)) {
      pos = down;
      _grounded = true;
      flags |= MotionBelow;
    } else {
      // Too steep to stand on: slide down along it.
      Vec3 rest = target - down;
      rest -= n * glm::dot(rest, n);
      pos = SweepTo(down, down + rest);
      flags |= MotionSides;
    }
  }
  Place(pos);
  return flags;
}

void MotionController::StepMotion(float dt) {
  if (!IsRegistered() || dt <= 0) return;
  if (_useGravity && !(_grounded && _verticalSpeed <= 0))
    _verticalSpeed = std::max(_verticalSpeed - _gravity * dt, -_maxFallSpeed);
  else if (_grounded && _verticalSpeed < 0)
    _verticalSpeed = 0;
  const Vec3 before = GetTransform().Position();
  _flags = Move(_movement * dt + Vec3(0, _verticalSpeed * dt, 0));
  _velocity = (GetTransform().Position() - before) / dt;
  if ((_flags & MotionBelow) && _verticalSpeed < 0) _verticalSpeed = 0;
  if ((_flags & MotionAbove) && _verticalSpeed > 0) _verticalSpeed = 0;
}
