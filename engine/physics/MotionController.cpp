#include "engine/physics/MotionController.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(MotionController);

namespace {
float PlanarDistSq(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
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
  // Forced after the base call, which may have read another shape or a trigger flag; the Rebuild
  // at the end then passes the corrected fields on.
  _shape = ColliderShape::Capsule;
  _isTrigger = false;
  cfg.AtLeast("stepOffset", _stepOffset, 0.0f);
  if (cfg.Get("slopeLimit", _slopeLimit)) _slopeLimit = std::clamp(_slopeLimit, 0.0f, 90.0f);
  cfg.AtLeast("skinWidth", _skinWidth, 0.0f);
  cfg.AtLeast("gravity", _gravity, 0.0f);
  cfg.Get("useGravity", _useGravity);
  cfg.AtLeast("groundSnap", _groundSnap, 0.0f);
  cfg.AtLeast("maxFallSpeed", _maxFallSpeed, 0.0f);
  cfg.Get("navAgent", _navAgent);
  Rebuild();
}

void MotionController::OnEnable() {
  Collider::OnEnable();
  _checkOverlap = true;
  _idleRecheckAt = 0;
  _surfaceDriven = false;
  _surfacePolygon = 0;
}

void MotionController::PlaceOnSurface(const Vec3& feet, uint64_t polygon, const Vec3& velocity) {
  Transform& t = GetTransform();
  t.SetPosition(feet);
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncPose(*this);
  _placedVersion = t.WorldVersion();
  _surfacePolygon = polygon;
  _velocity = velocity;
  _verticalSpeed = 0;
  _grounded = true;
  _flags = MotionBelow;
  _flatGround = nullptr;
}

bool MotionController::MovedFromOutside() const { return GetTransform().WorldVersion() != _placedVersion; }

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

// At 45 degrees the normal's Y must be at least 0.7071, less 0.0001 so that rounding doesn't
// reject a slope right at the limit.
bool MotionController::Walkable(const Vec3& n) const { return n.y >= std::cos(glm::radians(_slopeLimit)) - 1e-4f; }

// The rounded bottom meets a step's edge with a steep normal even when the step's top is flat;
// the surface just beyond the edge (away from the capsule's axis) decides whether it can stand.
bool MotionController::StandsOnEdge(const Vec3& contact, const Vec3& centre) const {
  const PhysicsWorld* w = PhysicsWorld::Find();
  Vec3 outward(contact.x - centre.x, 0, contact.z - centre.z);
  if (!w || contact.y > centre.y || glm::dot(outward, outward) < 1e-10f) return false;
  // Starts 0.05 outward and 0.05 above the contact; the 0.15 ray therefore ends 0.1 below it, so a
  // much lower floor beyond the edge doesn't count.
  const Vec3 probe = contact + glm::normalize(outward) * 0.05f + Vec3(0, 0.05f, 0);
  RaycastHit hit;
  return w->Raycast(probe, Vec3(0, -1, 0), 0.15f, hit, w->CollidingLayers(Layer()), false) && Walkable(hit.normal);
}

void MotionController::Place(const Vec3& centre) {
  Transform& t = GetTransform();
  // World offset from the object's origin to the capsule's centre, rotation and scale included;
  // taking it off turns a centre back into an object position.
  const Vec3 offset = t.TransformPoint(_center) - t.Position();
  t.SetPosition(centre - offset);
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncPose(*this);
  _placedVersion = t.WorldVersion();
}

// `_placedVersion` stays as it was, so the jump counts as a move from outside until the controller
// is next placed.
void MotionController::Teleport(const Vec3& position) {
  GetTransform().SetPosition(position);
  _verticalSpeed = 0;
  _velocity = Vec3(0);
  _grounded = false;
  _checkOverlap = true;
  _idleRecheckAt = 0;
  _surfacePolygon = 0;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncPose(*this);
}

Vec3 MotionController::SweepTo(const Vec3& from, const Vec3& to, ControllerHit* hit) {
  if (hit) *hit = ControllerHit{};
  const Vec3 d = to - from;
  const float len = glm::length(d);
  PhysicsWorld* w = PhysicsWorld::Find();
  if (len < 1e-6f || !w) return len < 1e-6f ? from : to;
  // The sweep reaches a skin further than the move, so that the gap it keeps stays the same from
  // one move to the next instead of closing and opening again.
  const Vec3 dir = d / len;
  const float reach = len + _skinWidth;
  ControllerHit h;
  if (!w->SweepController(*this, from, from + dir * reach, h)) return to;
  // Example: a move of 1 with skin 0.05 reaches 1.05; a hit at fraction 0.5 lies at 0.525, so it
  // travels 0.475. A hit closer than the skin makes this negative and backs the capsule off.
  const float travel = h.fraction * reach - _skinWidth;
  if (travel >= len) return to;
  // Stuck at the start: it may be inside something, which the next move sorts out first.
  if (h.fraction <= 1e-4f) _checkOverlap = true;
  if (hit) *hit = h;
  return from + dir * travel;
}

Vec3 MotionController::Slide(Vec3 pos, Vec3 motion, bool& blocked, bool& clear) {
  blocked = false;
  clear = true;
  Vec3 firstWall(0);
  // Each pass starts where the last sweep stopped, with the motion that is left; three passes
  // bound the work in a corner, and what remains after them is dropped.
  for (int i = 0; i < 3 && glm::dot(motion, motion) > 1e-10f; ++i) {
    const Vec3 target = pos + motion;
    ControllerHit hit;
    pos = SweepTo(pos, target, &hit);
    if (!hit.collider) return target;
    clear = false;
    const Vec3 rest = target - pos;
    if (Walkable(hit.normal)) {
      // Ground it can stand on turns the walk up (or down) along it.
      motion = rest - hit.normal * glm::dot(rest, hit.normal);
      continue;
    }
    // A wall: slide along it and stay level; the ground is followed afterwards.
    blocked = true;
    Vec3 wall(hit.normal.x, 0, hit.normal.z);
    if (glm::dot(wall, wall) < 1e-8f) break;
    wall = glm::normalize(wall);
    if (glm::dot(firstWall, firstWall) == 0) {
      firstWall = wall;
      motion = rest - wall * glm::dot(rest, wall);
    } else {
      // A second wall: only the crease between the two is left (nothing, for two upright walls).
      const Vec3 crease = glm::cross(firstWall, wall);
      const float c2 = glm::dot(crease, crease);
      // Near-parallel normals mean the same wall direction again, where dividing by c2 would blow
      // up.
      motion = c2 < 1e-8f ? rest - wall * glm::dot(rest, wall) : crease * (glm::dot(rest, crease) / c2);
    }
  }
  return pos;
}

// When a wall stops a walk from the ground, the same walk is tried from up to `_stepOffset` higher
// and wins only if it gets farther in plan. `climbed` tells Land how much height to give back.
// `clear` stays false after a climb, so Land sweeps for the new ground.
Vec3 MotionController::Walk(const Vec3& pos, const Vec3& horizontal, bool wasGrounded, float& climbed, uint8_t& flags,
                            bool& clear) {
  bool blocked = false;
  Vec3 flat = Slide(pos, horizontal, blocked, clear);
  if (blocked && wasGrounded && _stepOffset > 0) {
    const Vec3 up = SweepTo(pos, pos + Vec3(0, _stepOffset, 0));
    bool blockedHigh = false, clearHigh = false;
    const Vec3 high = Slide(up, horizontal, blockedHigh, clearHigh);
    if (PlanarDistSq(high, pos) > PlanarDistSq(flat, pos) + 1e-6f) {
      flat = high;
      climbed = up.y - pos.y;
      blocked = blockedHigh;
    }
  }
  if (blocked) flags |= MotionSides;
  return flat;
}

bool MotionController::StillOnFlatGround(const Vec3& centre) const {
  const Collider* ground = _flatGround.Get();
  const PhysicsWorld* w = PhysicsWorld::Find();
  if (!ground || !w) return false;
  const float toFeet = ScaledHeight() / 2;
  RaycastHit hit;
  // With height 2 and skin 0.05 the ray is 1 + 0.1 long: past the feet and the usual gap, with one
  // skin to spare.
  if (!w->Raycast(centre, Vec3(0, -1, 0), toFeet + 2 * _skinWidth, hit, w->CollidingLayers(Layer()), false))
    return false;
  return hit.collider == ground && std::abs(hit.point.y - _flatGroundY) < 1e-3f && hit.normal.y > 0.9999f;
}

Vec3 MotionController::Land(Vec3 pos, float fall, bool snap, bool clearWalk, uint8_t& flags) {
  _grounded = false;
  // A climb of 0.3 with a snap of 0.3 searches 0.6 down; a level walk searches the snap alone. A
  // jump without a climb gives zero and stays airborne.
  const float reach = fall + (snap ? _groundSnap : 0);
  if (reach <= 0) return pos;
  if (snap && fall == 0 && clearWalk && StillOnFlatGround(pos)) {
    _grounded = true;
    flags |= MotionBelow;
    return pos;
  }
  _flatGround = nullptr;
  const Vec3 target = pos - Vec3(0, reach, 0);
  ControllerHit hit;
  const Vec3 down = SweepTo(pos, target, &hit);
  if (!hit.collider) {
    pos.y -= fall; // nothing within reach: fall only as far as gravity says, not by the snap
    return pos;
  }
  if (Walkable(hit.normal) || StandsOnEdge(hit.point, down)) {
    _grounded = true;
    flags |= MotionBelow;
    // Only near-level ground is remembered, because StillOnFlatGround compares against a single
    // height.
    if (hit.normal.y > 0.9999f) {
      _flatGround = hit.collider;
      _flatGroundY = hit.point.y;
    }
    return down;
  }
  // Too steep to stand on: slide down along it.
  Vec3 rest = target - down;
  // Drops the part going into the slope: a rest of (0, -1, 0) on a normal of (0.866, 0.5, 0)
  // becomes (0.433, -0.75, 0).
  rest -= hit.normal * glm::dot(rest, hit.normal);
  flags |= MotionSides;
  return SweepTo(down, down + rest);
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
  if (GetTransform().WorldVersion() != _placedVersion) _checkOverlap = true;
  if (_checkOverlap) {
    _checkOverlap = false;
    _flatGround = nullptr;
    w->PushOutController(*this, pos);
  }
  const Vec3 horizontal(displacement.x, 0, displacement.z);
  float climbed = 0;
  bool clear = true;
  if (glm::dot(horizontal, horizontal) > 1e-12f) pos = Walk(pos, horizontal, wasGrounded, climbed, flags, clear);
  const float vertical = displacement.y;
  if (vertical > 0) {
    ControllerHit hit;
    pos = SweepTo(pos, pos + Vec3(0, vertical, 0), &hit);
    if (hit.collider) flags |= MotionAbove;
  }
  // No snap while rising, or the ground would pull a jump back at once.
  pos = Land(pos, climbed + std::max(0.0f, -vertical), wasGrounded && vertical <= 0, clear, flags);
  Place(pos);
  return flags;
}

void MotionController::StepMotion(float dt) {
  // The crowd's agents first: they are the many, and asking whether a collider is in the world
  // reaches into its entry.
  if (_surfaceDriven || dt <= 0 || !IsRegistered()) return;
  if (_useGravity && !(_grounded && _verticalSpeed <= 0))
    _verticalSpeed = std::max(_verticalSpeed - _gravity * dt, -_maxFallSpeed);
  else if (_grounded && _verticalSpeed < 0)
    _verticalSpeed = 0;
  // Standing still on the ground with nothing moved: the world around it is looked at now and then.
  const bool idle = _grounded && _verticalSpeed <= 0 && _movement == Vec3(0);
  if (idle && GetTransform().WorldVersion() == _placedVersion && Time::GameTime() < _idleRecheckAt) {
    _velocity = Vec3(0);
    _flags = MotionBelow;
    return;
  }
  if (idle) _idleRecheckAt = Time::GameTime() + 0.25;
  const Vec3 before = GetTransform().Position();
  _flags = Move(_movement * dt + Vec3(0, _verticalSpeed * dt, 0));
  _velocity = (GetTransform().Position() - before) / dt;
  if ((_flags & MotionBelow) && _verticalSpeed < 0) _verticalSpeed = 0;
  if ((_flags & MotionAbove) && _verticalSpeed > 0) _verticalSpeed = 0;
}

} // namespace engine
