#include "SandboxFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugDraw.h"
#include "framework/weapons/AutoAim.h"

using namespace engine;
using namespace framework;
using namespace app;

namespace {
// The F3 overlay over the sandbox: what each line source adds.
class DebugSourcesTest : public SandboxFixture {
protected:
  void TearDown() override {
    DebugDraw::SetEnabled(false);
    DebugDraw::Clear();
    SandboxFixture::TearDown();
  }
  /// Lines collected in `color`.
  static int LinesNear(const Vec4& color) {
    int n = 0;
    for (const auto& l : DebugDraw::Lines()) n += glm::distance(l.color, color) < 0.05f;
    return n;
  }
};
} // namespace

TEST_F(DebugSourcesTest, OverlayDrawsCollidersNavMeshAndWeaponReach) {
  DebugDraw::SetEnabled(false);
  DebugDraw::CollectFromSources();
  EXPECT_TRUE(DebugDraw::Lines().empty()) << "nothing is produced while the overlay is off";

  DebugDraw::SetEnabled(true);
  DebugDraw::CollectFromSources();
  const Vec4 solid{0.55f, 0.85f, 0.55f, 0.9f}, mesh{0.3f, 0.7f, 1.0f, 0.6f};
  // Every box collider (ground, 5 walls, 3 crates) has 12 edges; the rest are round.
  EXPECT_GE(LinesNear(solid), 9 * 12);
  EXPECT_GT(LinesNear(mesh), 0);

  // One circle per live auto-aim (the survivor's weapons and one more), at its reach round its centre;
  // a weapon that comes is seen within a quarter of a second.
  SceneObject& gun = player->CreateChild("ExtraGun");
  gun.Add<AutoAim>().ScanRadius = 4;
  StepFrames(18);
  DebugDraw::Clear();
  DebugDraw::CollectFromSources();
  const std::vector<AutoAim*> aims = GetScene().FindAll<AutoAim>(true);
  const Vec4 idle{1, 1, 1, 0.7f}, aiming{1.0f, 0.3f, 0.25f, 0.9f};
  EXPECT_EQ(LinesNear(idle) + LinesNear(aiming), 48 * static_cast<int>(aims.size()));
  int onExtra = 0;
  for (const auto& l : DebugDraw::Lines()) {
    if (glm::distance(l.color, idle) > 0.05f && glm::distance(l.color, aiming) > 0.05f) continue;
    bool onSomeCircle = false;
    for (const AutoAim* aim : aims) {
      const Vec3 o = aim->Origin();
      const bool on = std::abs(glm::distance(Vec2(l.a.x, l.a.z), Vec2(o.x, o.z)) - aim->ScanRadius) < 1e-3f;
      onSomeCircle |= on;
      onExtra += on && aim == gun.Get<AutoAim>();
    }
    EXPECT_TRUE(onSomeCircle);
  }
  EXPECT_EQ(onExtra, 48);

  // One that goes is not drawn, even before the scene is looked at again.
  Destroy(&gun);
  StepFrames(1);
  DebugDraw::Clear();
  DebugDraw::CollectFromSources();
  EXPECT_EQ(LinesNear(idle) + LinesNear(aiming), 48 * static_cast<int>(aims.size() - 1));
}

// A crowd's colliders are more lines than the overlay holds, so only those in view are drawn.
TEST_F(DebugSourcesTest, CollidersOutOfViewAddNoLines) {
  DebugDraw::SetEnabled(true);
  const Vec4 solid{0.55f, 0.85f, 0.55f, 0.9f};
  auto count = [&] {
    DebugDraw::Clear();
    DebugDraw::CollectFromSources();
    return LinesNear(solid);
  };
  const int before = count();
  const Vec3 seen = player->GetTransform().Position() + Vec3(2, 0.5f, 2);
  SceneObject& far = GetScene().Create("FarCrate");
  far.GetTransform().SetPosition(seen + Vec3(0, 0, 400));
  far.Add<Collider>();
  SceneObject& near = GetScene().Create("NearCrate");
  near.GetTransform().SetPosition(seen);
  near.Add<Collider>();
  StepFrames(1);
  EXPECT_EQ(count(), before + 12);
}
