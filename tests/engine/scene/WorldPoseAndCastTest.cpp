#include "support/TestWorld.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {
// A world matrix worked out from the chain every time, as a check on the kept ones.
Mat4 FromChain(const Transform& t) {
  const Mat4 local = glm::scale(glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()),
                                t.LocalScale());
  const Transform* p = t.Parent();
  return p ? FromChain(*p) * local : local;
}

void ExpectPoseFollowsChain(const Transform& t, const char* after) {
  const Mat4 m = FromChain(t);
  const Vec3 p(m[3]);
  EXPECT_LT(glm::length(t.Position() - p), 1e-4f) << after;
  EXPECT_LT(glm::length(t.TransformPoint(Vec3(1, 2, 3)) - Vec3(m * Vec4(1, 2, 3, 1))), 1e-4f) << after;
  EXPECT_LT(glm::length(t.Rotation() * Vec3(0, 0, 1) - glm::normalize(Vec3(m[2]))), 1e-4f) << after;
  EXPECT_LT(glm::length(t.LossyScale() - Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])),
                                              glm::length(Vec3(m[2])))),
            1e-4f)
      << after;
}

struct Marker {
  virtual ~Marker() = default;
  int mark = 7;
};
// A component whose second base sits past the first: a cast to it moves the pointer.
class Marked : public Component, public Marker {
  SCRAPDAYS_COMPONENT(Marked)
};
class Plain : public Component {
  SCRAPDAYS_COMPONENT(Plain)
};
} // namespace

using WorldPose = TestWorld;

// A child's world pose read once and kept must follow every change above it.
TEST_F(WorldPose, AKeptWorldPoseFollowsEveryChangeUpTheChain) {
  SceneObject& top = world->GetScene().Create("Top");
  SceneObject& mid = world->GetScene().Create("Mid", &top);
  SceneObject& leaf = world->GetScene().Create("Leaf", &mid);
  SceneObject& other = world->GetScene().Create("Other");
  leaf.GetTransform().SetLocalPosition({1, 0, 2});
  mid.GetTransform().SetLocalPosition({0, 1, 0});
  other.GetTransform().SetPosition({-5, 0, 5});
  other.GetTransform().SetRotation(math::Euler(0, 90, 0));
  Transform& t = leaf.GetTransform();
  ExpectPoseFollowsChain(t, "at first");
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"top moved", [&] { top.GetTransform().SetPosition({3, 0, -1}); }},
      {"top turned", [&] { top.GetTransform().SetRotation(math::Euler(0, 45, 10)); }},
      {"mid scaled", [&] { mid.GetTransform().SetLocalScale({2, 1, 0.5f}); }},
      {"leaf moved", [&] { t.SetLocalPosition({0, 0, -1}); }},
      {"leaf under another parent", [&] { leaf.SetParent(&other, false); }},
      {"the new parent moved", [&] { other.GetTransform().SetPosition({1, 1, 1}); }},
      {"leaf a root", [&] { leaf.SetParent(nullptr, true); }},
  };
  for (const auto& c : changes) {
    c.change();
    ExpectPoseFollowsChain(t, c.what);
    ExpectPoseFollowsChain(t, c.what); // read again from what was kept
  }
}

// The world version is kept between reads; it must change with every change up the chain (a
// new parent included) and stay put for changes elsewhere, as the sum of the chain's versions.
TEST_F(WorldPose, AKeptWorldVersionChangesWithEveryChangeUpTheChainOnly) {
  SceneObject& top = world->GetScene().Create("Top");
  SceneObject& mid = world->GetScene().Create("Mid", &top);
  SceneObject& leaf = world->GetScene().Create("Leaf", &mid);
  SceneObject& below = world->GetScene().Create("Below", &leaf);
  SceneObject& other = world->GetScene().Create("Other");
  const auto summed = [](const Transform& t) {
    uint64_t v = 0;
    for (const Transform* p = &t; p; p = p->Parent()) v += p->LocalVersion();
    return v;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool leafMoves;
  } changes[] = {
      {"top moved", [&] { top.GetTransform().SetPosition({3, 0, -1}); }, true},
      {"another object moved", [&] { other.GetTransform().SetPosition({1, 0, 0}); }, false},
      {"below moved", [&] { below.GetTransform().SetLocalPosition({0, 1, 0}); }, false},
      {"mid scaled", [&] { mid.GetTransform().SetLocalScale({2, 1, 0.5f}); }, true},
      {"mid moved twice", [&] {
         mid.GetTransform().SetLocalPosition({0, 2, 0});
         mid.GetTransform().SetLocalPosition({0, 3, 0});
       }, true},
      {"leaf under another parent", [&] { leaf.SetParent(&other, false); }, true},
      {"the old parent moved", [&] { mid.GetTransform().SetLocalPosition({1, 1, 1}); }, false},
      {"the new parent moved", [&] { other.GetTransform().SetPosition({1, 1, 1}); }, true},
      {"leaf a root", [&] { leaf.SetParent(nullptr, true); }, true},
      {"the last parent moved", [&] { other.GetTransform().SetPosition({2, 2, 2}); }, false},
  };
  for (const auto& c : changes) {
    const uint64_t leafBefore = leaf.GetTransform().WorldVersion();
    const uint64_t belowBefore = below.GetTransform().WorldVersion();
    c.change();
    for (const SceneObject* o : {&top, &mid, &leaf, &below, &other})
      EXPECT_EQ(o->GetTransform().WorldVersion(), summed(o->GetTransform())) << c.what << ": " << o->Name();
    EXPECT_EQ(leaf.GetTransform().WorldVersion() != leafBefore, c.leafMoves) << c.what;
    if (c.leafMoves) {
      EXPECT_NE(below.GetTransform().WorldVersion(), belowBefore) << c.what << ": below";
    }
  }
}

// A walking body is read and moved again between reads of its parts; each read of a part must
// still see every move above it, however the reads and moves interleave.
TEST_F(WorldPose, APartSeesEveryMoveAboveItWhateverWasReadBetween) {
  SceneObject& body = world->GetScene().Create("Body");
  SceneObject& spine = world->GetScene().Create("Spine", &body);
  SceneObject& head = world->GetScene().Create("Head", &spine);
  const auto summed = [](const Transform& t) {
    uint64_t v = 0;
    for (const Transform* p = &t; p; p = p->Parent()) v += p->LocalVersion();
    return v;
  };
  Transform& b = body.GetTransform();
  const struct {
    const char* what;
    std::function<void()> between; // read after the first move, before the second
  } orders[] = {
      {"body read", [&] { (void)b.WorldVersion(); }},
      {"spine read", [&] { (void)spine.GetTransform().WorldVersion(); }},
      {"head read", [&] { (void)head.GetTransform().WorldVersion(); }},
      {"nothing read", [] {}},
  };
  for (const auto& o : orders) {
    const uint64_t headBefore = head.GetTransform().WorldVersion();
    b.SetPosition(b.Position() + Vec3(1, 0, 0));
    o.between();
    const uint64_t spineBetween = spine.GetTransform().WorldVersion();
    b.SetRotation(math::Euler({0, 10, 0}) * b.Rotation());
    EXPECT_NE(spine.GetTransform().WorldVersion(), spineBetween) << o.what;
    EXPECT_NE(head.GetTransform().WorldVersion(), headBefore) << o.what;
    for (const SceneObject* x : {&body, &spine, &head})
      EXPECT_EQ(x->GetTransform().WorldVersion(), summed(x->GetTransform())) << o.what << ": " << x->Name();
  }
}

// Component searches remember their casts per concrete type; the answers must stay those of
// dynamic_cast, pointer adjustment for a second base included.
TEST_F(WorldPose, ComponentSearchesGiveWhatDynamicCastGives) {
  SceneObject& a = world->GetScene().Create("A");
  SceneObject& b = world->GetScene().Create("B");
  Plain& plainA = a.Add<Plain>();
  Marked& marked = a.Add<Marked>();
  b.Add<Plain>();
  for (int round = 0; round < 3; ++round) {
    Marker* m = a.Get<Marker>();
    ASSERT_EQ(m, dynamic_cast<Marker*>(&marked)) << "round " << round;
    ASSERT_NE(static_cast<void*>(m), static_cast<void*>(&marked)) << "the second base is past the first";
    EXPECT_EQ(m->mark, 7);
    EXPECT_EQ(a.Get<Plain>(), &plainA);
    EXPECT_EQ(a.Get<Marked>(), &marked);
    EXPECT_EQ(b.Get<Marker>(), nullptr);
    EXPECT_EQ(b.Get<Marked>(), nullptr);
    EXPECT_EQ(a.GetAll<Component>().size(), 2u);
    EXPECT_EQ(world->GetScene().FindAll<Marker>().size(), 1u);
    EXPECT_EQ(world->GetScene().FindFirst<Marker>(), m);
  }
}

// A watched list must hold what a search of the scene finds, as components come and go, and
// scene order must be the order FindAll gives (objects made out of that order included).
TEST_F(WorldPose, WatchedListsFollowTheSceneAndPrecedesFollowsSceneOrder) {
  Scene& scene = world->GetScene();
  const World::ComponentTest isMarked = [](const Component& c) {
    return ComponentCast<Marker>(const_cast<Component*>(&c)) != nullptr;
  };
  const auto expectSameSet = [&](const char* after) {
    std::vector<Component*> found;
    for (Marker* m : scene.FindAll<Marker>(false)) found.push_back(dynamic_cast<Component*>(m));
    std::vector<Component*> watched = world->Watched(isMarked);
    std::sort(found.begin(), found.end());
    std::sort(watched.begin(), watched.end());
    EXPECT_EQ(watched, found) << after;
  };
  SceneObject& late = scene.Create("Late");
  SceneObject& first = scene.Create("First");
  late.SetSiblingIndex(1); // made first, listed second
  first.Add<Marked>();
  first.Add<Plain>();
  SceneObject& child = scene.Create("Child", &first);
  child.Add<Marked>();
  expectSameSet("at first");
  late.Add<Marked>();
  first.Add<Marked>(); // after its child was made, still before it in scene order
  SceneObject& gone = scene.Create("Gone", &late);
  gone.Add<Marked>();
  expectSameSet("after adding");
  Destroy(&gone);
  world->FlushDestroyed();
  expectSameSet("after a destroy");

  // Cousins at unequal depths, parted under the roots and under one object.
  scene.Create("Grand", &child).Add<Marked>();
  scene.Create("Deeper", &scene.Create("Deep", &late)).Add<Marked>();
  scene.Create("Sibling", &first).Add<Marked>();
  const std::vector<Component*> order = scene.FindAll<Component>(false);
  ASSERT_EQ(order.size(), 8u);
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = 0; j < order.size(); ++j)
      EXPECT_EQ(scene.Precedes(*order[i], *order[j]), i < j) << i << " before " << j;
}
