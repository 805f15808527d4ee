#include "SandboxFixture.h"
#include "engine/render/DebugDraw.h"
#include "framework/weapons/AutoAim.h"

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

  SceneObject& aim = player->CreateChild("Gun");
  aim.Add<AutoAim>().ScanRadius = 4;
  DebugDraw::SetEnabled(true);
  DebugDraw::CollectFromSources();
  const Vec4 solid{0.55f, 0.85f, 0.55f, 0.9f}, mesh{0.3f, 0.7f, 1.0f, 0.6f}, reach{1, 1, 1, 0.7f};
  // Every box collider (ground, 5 walls, 3 crates) has 12 edges; the rest are round.
  EXPECT_GE(LinesNear(solid), 9 * 12);
  EXPECT_GT(LinesNear(mesh), 0);
  EXPECT_EQ(LinesNear(reach), 48) << "one circle round the survivor";
  for (const auto& l : DebugDraw::Lines())
    if (glm::distance(l.color, reach) < 0.05f) {
      const Vec3 p = player->GetTransform().Position();
      EXPECT_NEAR(glm::distance(Vec2(l.a.x, l.a.z), Vec2(p.x, p.z)), 4, 1e-3f);
    }
}
