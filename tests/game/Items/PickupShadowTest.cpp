#include "PickupFixture.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Lighting.h"
#include "engine/render/Shape.h"
#include "game/Items/ItemThrow.h"
#include "game/Items/PickupPool.h"

#include <functional>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class PickupShadowTest : public PickupTest {
protected:
  static BlobShadow& ShadowOf(SceneObject& o) { return *o.FindChild("Shadow")->Get<BlobShadow>(); }
  static Vec3 At(const BlobShadow& s) { return s.GetTransform().Position(); }
  static float Size(const BlobShadow& s) { return s.GetTransform().LocalScale().x; }
};
} // namespace

// A thrown pick-up's shadow stays on the ground under its model and shrinks as it rises; taken
// out and handed out again by its pool, the shadow lies under it wherever it now is.
TEST_F(PickupShadowTest, APooledPickUpsShadowLiesUnderItsModelThroughTheThrowAndAfterReuse) {
  SceneObject* scrap = PickupPool::Take("ScrapPickup");
  ASSERT_NE(scrap, nullptr);
  BlobShadow& shadow = ShadowOf(*scrap);
  const Transform& model = scrap->FindChild("Model")->GetTransform();
  scrap->Get<ItemThrow>()->Throw(Vec3(5, 0, 0));
  StepSeconds(0.2f); // mid-hop
  ASSERT_GT(model.Position().y, 1);
  EXPECT_NEAR(At(shadow).x, model.Position().x, 1e-4f);
  EXPECT_NEAR(At(shadow).z, model.Position().z, 1e-4f);
  EXPECT_FLOAT_EQ(At(shadow).y, shadow.GroundHeight);
  EXPECT_LT(Size(shadow), 0.8f);
  StepSeconds(1);
  EXPECT_NEAR(At(shadow).x, 5, 1e-3f);
  EXPECT_FLOAT_EQ(Size(shadow), shadow.ScaleAt(model.Position().y - shadow.GroundHeight));
  EXPECT_GT(Size(shadow), 0.95f);

  shadow.SetStrength(0.2f);
  PickupPool::Remove(*scrap);
  SceneObject* again = PickupPool::Take("ScrapPickup");
  ASSERT_EQ(again, scrap);
  again->GetTransform().SetPosition(Vec3(-7, 0, 3));
  StepFrames(1);
  EXPECT_NEAR(glm::distance(At(shadow), Vec3(-7, shadow.GroundHeight, 3)), 0, 1e-4f);
  EXPECT_FLOAT_EQ(shadow.Strength(), 1);
}

// A prop's shadow takes the footprint the scene gave the prop, turned with it, and falls away
// from the sun by the prop's height.
TEST_F(PickupShadowTest, APropsShadowFitsItsSizedAndTurnedFootprint) {
  SceneObject* crate = Build(R"({"template": "props/Crate", "position": [3, 0.75, 2], "rotation": [0, 30, 0],
      "set": {"Shape.size": [2, 1.5, 1]}})");
  StepFrames(1);
  BlobShadow& shadow = ShadowOf(*crate);
  const Shape& footprint = *shadow.Get<Shape>();
  EXPECT_NEAR(footprint.size.x, 2 + 2 * shadow.FitMargin, 1e-5f);
  EXPECT_NEAR(footprint.size.z, 1 + 2 * shadow.FitMargin, 1e-5f);
  EXPECT_NEAR(glm::dot(shadow.GetTransform().Forward(), crate->GetTransform().Forward()), 1, 1e-4f);
  Vec3 away = Lighting::SunDirection();
  away.y = 0;
  EXPECT_NEAR(glm::distance(At(shadow), Vec3(3, shadow.GroundHeight, 2) + away * (shadow.SunLean * 1.5f)), 0, 1e-4f);

  // A resting prop's shadow is laid out only when something it depends on changes; each of
  // these must bring it back under the prop.
  const Vec3 offset = At(shadow) - crate->GetTransform().Position();
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"nothing", [] {}},
      {"the shadow moved by someone else", [&] { shadow.GetTransform().SetPosition(Vec3(40, 3, 40)); }},
      {"the prop moved", [&] { crate->GetTransform().SetPosition(Vec3(-4, 0.75f, 6)); }},
      {"the ground raised", [&] { shadow.GroundHeight = 0.5f; }},
  };
  for (const auto& c : changes) {
    c.change();
    StepFrames(1);
    const Vec3 want = crate->GetTransform().Position() + Vec3(offset.x, 0, offset.z);
    EXPECT_NEAR(glm::distance(At(shadow), Vec3(want.x, shadow.GroundHeight, want.z)), 0, 1e-4f) << c.what;
  }
}
