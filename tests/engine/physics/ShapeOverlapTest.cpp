#include "PhysicsFixture.h"
#include "engine/core/Rng.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriggerPairs.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace engine;

namespace {
using Core = OverlapVolume::Core;

OverlapVolume Sphere(Vec3 c, float r) { return {Core::Point, c, math::Identity, Vec3(0), r}; }
OverlapVolume Capsule(Vec3 c, Quat q, float halfLength, float r) {
  return {Core::Segment, c, q, Vec3(0, halfLength, 0), r};
}
OverlapVolume Box(Vec3 c, Quat q, Vec3 half, float rounding = 0) { return {Core::Box, c, q, half, rounding}; }
Quat AroundY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }
Quat AroundZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }
Quat AroundX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)); }

struct Case {
  const char* what;
  OverlapVolume a, b;
  bool overlap;
};

// Shapes that just touch, or just miss, where the nearest points are not where a lazy test looks
// (segment ends, box centres, bounding boxes).
TEST(ShapeOverlap, TouchingAndNearMisses) {
  const Quat id = math::Identity;
  const Case cases[] = {
      {"spheres touching", Sphere(Vec3(0), 0.5f), Sphere(Vec3(1, 0, 0), 0.5f), true},
      {"spheres apart", Sphere(Vec3(0), 0.5f), Sphere(Vec3(1.01f, 0, 0), 0.5f), false},
      {"sphere touching a box face", Sphere(Vec3(1.5f, 0, 0), 0.5f), Box(Vec3(0), id, Vec3(1)), true},
      {"sphere off a box face", Sphere(Vec3(1.51f, 0, 0), 0.5f), Box(Vec3(0), id, Vec3(1)), false},
      {"sphere inside a box", Sphere(Vec3(0.2f, 0, 0), 0.1f), Box(Vec3(0), id, Vec3(1)), true},
      // Diagonal off the corner: 0.49 and 0.51 from the core's corner, which the rounding of 0.25
      // plus the radius of 0.25 reaches or not; the sharp corner would be reached by both.
      {"sphere at a rounded corner", Sphere(Vec3(0.5f) + glm::normalize(Vec3(1)) * 0.49f, 0.25f),
       Box(Vec3(0), id, Vec3(0.5f), 0.25f), true},
      {"sphere beyond a rounded corner", Sphere(Vec3(0.5f) + glm::normalize(Vec3(1)) * 0.51f, 0.25f),
       Box(Vec3(0), id, Vec3(0.5f), 0.25f), false},
      {"sphere in the sharp corner of a rotated box", Sphere(Vec3(1.6f, 0, 0), 0.25f),
       Box(Vec3(0), AroundY(45), Vec3(1)), true},
      {"sphere past the corner of a rotated box", Sphere(Vec3(1.7f, 0, 0), 0.25f),
       Box(Vec3(0), AroundY(45), Vec3(1)), false},
      // A long capsule along Z beside a box edge: its ends are far, its middle is near.
      {"capsule across a box edge", Capsule(Vec3(1.3f, 1.3f, 0), AroundX(90), 2, 0.5f), Box(Vec3(0), id, Vec3(1)),
       true},
      {"capsule along a box edge, apart", Capsule(Vec3(1.4f, 1.4f, 0), AroundX(90), 2, 0.5f),
       Box(Vec3(0), id, Vec3(1)), false},
      {"capsule through a box", Capsule(Vec3(0), AroundZ(90), 5, 0.1f), Box(Vec3(0), id, Vec3(1)), true},
      {"capsule end touching a box top", Capsule(Vec3(0, 2.5f, 0), id, 1, 0.5f), Box(Vec3(0), id, Vec3(1)), true},
      {"capsule end above a box top", Capsule(Vec3(0, 2.52f, 0), id, 1, 0.5f), Box(Vec3(0), id, Vec3(1)), false},
      // Two capsules crossing like an X, one above the other: only their middles meet.
      {"crossed capsules touching", Capsule(Vec3(0), AroundZ(90), 3, 0.5f),
       Capsule(Vec3(0, 0.99f, 0), AroundX(90), 3, 0.5f), true},
      {"crossed capsules apart", Capsule(Vec3(0), AroundZ(90), 3, 0.5f),
       Capsule(Vec3(0, 1.01f, 0), AroundX(90), 3, 0.5f), false},
      {"parallel capsules side by side", Capsule(Vec3(0), id, 1, 0.5f), Capsule(Vec3(0.99f, 0.5f, 0), id, 1, 0.5f),
       true},
      {"capsule and sphere beside its middle", Capsule(Vec3(0), id, 1, 0.5f), Sphere(Vec3(0.7f, 0.9f, 0), 0.25f),
       true},
      {"capsule and sphere off its end", Capsule(Vec3(0), id, 1, 0.5f), Sphere(Vec3(0.7f, 1.5f, 0), 0.25f), false},
      {"boxes face to face", Box(Vec3(0), id, Vec3(1)), Box(Vec3(2, 0.5f, 0), id, Vec3(1)), true},
      {"boxes apart", Box(Vec3(0), id, Vec3(1)), Box(Vec3(2.01f, 0, 0), id, Vec3(1)), false},
      // A box turned 45 degrees reaches sqrt(2) towards the other with its edge.
      {"turned box edge on a face", Box(Vec3(0), id, Vec3(1)), Box(Vec3(2.40f, 0, 0), AroundY(45), Vec3(1)), true},
      {"turned box edge off a face", Box(Vec3(0), id, Vec3(1)), Box(Vec3(2.43f, 0, 0), AroundY(45), Vec3(1)), false},
      // Edges crossed at right angles, both boxes turned: only an edge-cross axis separates them.
      {"crossed edges apart", Box(Vec3(0), AroundZ(45), Vec3(1)), Box(Vec3(0, 2.85f, 0), AroundX(45), Vec3(1)), false},
      {"crossed edges meeting", Box(Vec3(0), AroundZ(45), Vec3(1)), Box(Vec3(0, 2.80f, 0), AroundX(45), Vec3(1)),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VolumesOverlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(VolumesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

std::unique_ptr<btConvexShape> RandomShape(std::mt19937& rng, int kind, bool sharpBox) {
  std::uniform_real_distribution<float> size(0.1f, 1.5f);
  if (kind == 0) return std::make_unique<btSphereShape>(size(rng));
  if (kind == 1) return std::make_unique<btCapsuleShape>(size(rng) * 0.5f, size(rng) * 2);
  auto box = std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng)));
  if (sharpBox) box->setMargin(0);
  return box;
}

btTransform RandomPose(std::mt19937& rng) {
  std::uniform_real_distribution<float> pos(-2, 2), unit(-1, 1);
  btVector3 axis(unit(rng), unit(rng), unit(rng));
  if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
  return btTransform(btQuaternion(axis.normalized(), unit(rng) * SIMD_PI), btVector3(pos(rng), pos(rng), pos(rng)));
}

// Signed distance between two convex shapes by Bullet's own narrowphase (negative when they sink
// into each other).
float BulletDistance(const btConvexShape& a, const btTransform& xa, const btConvexShape& b, const btTransform& xb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = xa;
  in.m_transformB = xb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  return out.m_hasResult ? out.m_distance : std::nanf("");
}

// Every pair of kinds, in random sizes and poses, against Bullet's answer. Bullet rounds a box's
// edges by its margin against round shapes (as the volumes do); for two boxes the margin is taken
// off, as its box-box test takes them sharp. Pairs within a hair of touching are left out: there
// the two answers may differ by rounding alone.
TEST(ShapeOverlap, AgreesWithBulletOnRandomPairs) {
  std::mt19937 rng(7);
  int compared = 0, overlapping = 0;
  for (int kindA = 0; kindA < 3; ++kindA)
    for (int kindB = kindA; kindB < 3; ++kindB)
      for (int i = 0; i < 400; ++i) {
        // Sharp boxes for two boxes: the margin given back to the half extents.
        const bool sharp = kindA == 2 && kindB == 2;
        auto a = RandomShape(rng, kindA, sharp);
        auto b = RandomShape(rng, kindB, sharp);
        btCollisionObject oa, ob;
        oa.setCollisionShape(a.get());
        ob.setCollisionShape(b.get());
        oa.setWorldTransform(RandomPose(rng));
        ob.setWorldTransform(RandomPose(rng));
        const float d = BulletDistance(*a, oa.getWorldTransform(), *b, ob.getWorldTransform());
        if (!(std::abs(d) >= 2e-3f)) continue;
        OverlapVolume va, vb;
        ASSERT_TRUE(VolumeOf(oa, va));
        ASSERT_TRUE(VolumeOf(ob, vb));
        ++compared;
        overlapping += d < 0;
        EXPECT_EQ(VolumesOverlap(va, vb), d < 0)
            << "kinds " << kindA << "/" << kindB << " case " << i << " Bullet distance " << d;
      }
  // Both answers must come up often enough for the comparison to mean something.
  EXPECT_GT(overlapping, compared / 5);
  EXPECT_LT(overlapping, compared * 4 / 5);
}

// In the world: a trigger box turned 45 degrees and a small body that passes its corner. Inside
// the box's bounds but beyond its corner there is no pair; at the corner there is.
class TurnedTrigger : public PhysicsTest {};

TEST_F(TurnedTrigger, EntersAtTheCornerNotAtTheBounds) {
  SceneObject& zone = Object("Zone", Vec3(0), "Triggers");
  zone.GetTransform().SetRotation(AroundY(45));
  BoxCollider(zone, Vec3(2), true);
  auto& log = zone.Add<TriggerRecorder>();
  SceneObject& mover = Object("Mover", Vec3(1.75f, 0, 0));
  SphereCollider(mover, 0.25f);
  mover.Add<Body>().SetKinematic(true);
  PhysicsSteps(2);
  EXPECT_TRUE(log.events.empty()) << "within the bounds only";
  mover.GetTransform().SetPosition(Vec3(1.6f, 0, 0));
  PhysicsSteps(2);
  EXPECT_EQ(log.Kinds(), "ES");
  mover.GetTransform().SetPosition(Vec3(1.2f, 0, 1.2f));
  PhysicsSteps(1);
  EXPECT_EQ(log.Kinds(), "ESX") << "beside a face, beyond it";
}

// A field of triggers of every shape (turned boxes, spheres, capsules standing and lying) crossed
// by walking controllers and by kinematic bodies that move and turn: step by step, every trigger
// must hear what it hears when Bullet's own algorithms find the pairs.
class TriggerField : public PhysicsTest {
protected:
  using Log = std::map<std::string, std::string>;

  Log Play(bool bulletPairs) {
    world.reset();
    world = std::make_unique<World>();
    if (bulletPairs)
      static_cast<btCollisionDispatcher*>(PhysicsWorld::Get()->BulletWorld().getDispatcher())
          ->setNearCallback(btCollisionDispatcher::defaultNearCallback);
    Rng rng(5);
    Ground();
    std::vector<TriggerRecorder*> logs;
    for (int i = 0; i < 60; ++i) {
      SceneObject& t = Object("T" + std::to_string(i), Vec3(rng.Range(-10.0f, 10.0f), rng.Range(0.0f, 2.0f),
                                                           rng.Range(-10.0f, 10.0f)),
                              "Triggers");
      t.GetTransform().SetRotation(
          math::Euler(Vec3(rng.Range(0.0f, 90.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 90.0f))));
      auto& c = t.Add<Collider>();
      c.SetTrigger(true);
      if (i % 3 == 0) {
        c.SetSize(Vec3(rng.Range(0.3f, 3.0f), rng.Range(0.3f, 3.0f), rng.Range(0.3f, 3.0f)));
      } else if (i % 3 == 1) {
        c.SetShape(ColliderShape::Sphere);
        c.SetRadius(rng.Range(0.3f, 1.5f));
      } else {
        c.SetShape(ColliderShape::Capsule);
        c.SetRadius(rng.Range(0.2f, 0.6f));
        c.SetHeight(rng.Range(1.2f, 3.0f));
      }
      logs.push_back(&t.Add<TriggerRecorder>());
    }
    std::vector<MotionController*> walkers;
    for (int i = 0; i < 12; ++i) {
      SceneObject& o = Object("W" + std::to_string(i), Vec3(rng.Range(-10.0f, 10.0f), 0, rng.Range(-10.0f, 10.0f)));
      auto& mc = o.Add<MotionController>();
      mc.SetRadius(0.4f);
      mc.SetHeight(1.8f);
      mc.SetCenter(Vec3(0, 0.9f, 0));
      walkers.push_back(&mc);
    }
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 8; ++i) {
      SceneObject& o = Object("M" + std::to_string(i), Vec3(0, 1, 0));
      if (i % 2)
        SphereCollider(o, rng.Range(0.2f, 0.8f));
      else
        BoxCollider(o, Vec3(rng.Range(0.3f, 1.5f)));
      o.Add<Body>().SetKinematic(true);
      movers.push_back(&o);
    }
    for (int f = 0; f < 300; ++f) {
      for (size_t i = 0; i < walkers.size(); ++i) {
        const float a = static_cast<float>(f / 40 + static_cast<int>(i) * 7) * 0.9f;
        walkers[i]->SetMovement(Vec3(std::cos(a), 0, std::sin(a)) * 3.0f);
      }
      for (size_t i = 0; i < movers.size(); ++i) {
        const float a = static_cast<float>(f) * 0.02f + static_cast<float>(i);
        const float r = 2.0f + static_cast<float>(i);
        movers[i]->GetTransform().SetPositionAndRotation(Vec3(r * std::cos(a), 1, r * std::sin(a)),
                                                         math::Euler(Vec3(0, static_cast<float>(f) * 3, 20)));
      }
      world->Step(1.0f / 60);
    }
    Log out;
    for (TriggerRecorder* r : logs) {
      std::string& line = out[r->Object().Name()];
      for (const auto& e : r->events) line += std::string(1, e.kind) + e.other + " ";
    }
    return out;
  }
};

TEST_F(TriggerField, EventsMatchBulletsContactPoints) {
  const Log reference = Play(true);
  const Log exact = Play(false);
  int enters = 0;
  for (const auto& [name, events] : reference) {
    EXPECT_EQ(exact.at(name), events) << name;
    for (size_t at = events.find('E'); at != std::string::npos; at = events.find('E', at + 1)) ++enters;
  }
  // Enough pairs come and go for the comparison to mean something.
  EXPECT_GT(enters, 30);
}
} // namespace
