#pragma once
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Records the trigger events its object receives: 'E'nter, 'S'tay, 'X' exit, with the other name.
class TriggerRecorder : public Component {
  SCRAPDAYS_COMPONENT(TriggerRecorder)
public:
  struct Event {
    char kind;
    std::string other;
  };
  std::vector<Event> events;
  /// Runs after an event is recorded (tests use it to react from inside a handler).
  std::function<void(char, Collider&)> react;

  void OnTriggerEnter(Collider& c) override { Record('E', c); }
  void OnTriggerStay(Collider& c) override { Record('S', c); }
  void OnTriggerExit(Collider& c) override { Record('X', c); }
  /// The kinds in order with runs of stays folded: "ESX" for enter, several stays, exit.
  std::string Kinds() const {
    std::string s;
    for (auto& e : events)
      if (s.empty() || e.kind != 'S' || s.back() != 'S') s += e.kind;
    return s;
  }
  int Count(char kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }

private:
  void Record(char k, Collider& c) {
    events.push_back({k, c.Name()});
    if (react) react(k, c);
  }
};

class PhysicsTest : public TestWorld {
protected:
  /// Exactly one physics step per call.
  void PhysicsSteps(int n) {
    for (int i = 0; i < n; ++i) world->Step(Time::FixedDelta());
  }
  SceneObject& Object(const std::string& name, const Vec3& pos, const char* layer = "Default") {
    SceneObject& o = GetScene().Create(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(Layers::NameToLayer(layer));
    return o;
  }
  Collider& BoxCollider(SceneObject& o, const Vec3& size, bool trigger = false) {
    auto& c = o.Add<Collider>();
    c.SetSize(size);
    c.SetTrigger(trigger);
    return c;
  }
  Collider& SphereCollider(SceneObject& o, float radius, bool trigger = false) {
    auto& c = o.Add<Collider>();
    c.SetShape(ColliderShape::Sphere);
    c.SetRadius(radius);
    c.SetTrigger(trigger);
    return c;
  }
  /// A 40 x 1 x 40 ground whose top is at y = 0.
  SceneObject& Ground() {
    SceneObject& g = Object("Ground", Vec3(0, -0.5f, 0), "Ground");
    BoxCollider(g, Vec3(40, 1, 40));
    return g;
  }
  /// Builds an object from inline JSON text.
  SceneObject* Make(const char* json) { return TestWorld::Build(nlohmann::json::parse(json)); }
  PhysicsWorld& CollisionWorld() { return *PhysicsWorld::Get(); }
};

} // namespace engine
