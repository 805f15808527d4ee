#include "engine/render/BlobShadow.h"
#include "engine/render/Shape.h"
#include "engine/scene/Templates.h"
#include "framework/character/BodyMotion.h"
#include "framework/health/Health.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/GameTest.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using EnemySinkTest = GameTest;

// How far every shape of the enemy is drawn from where its object puts it (0: no pose at all).
float Posed(const SceneObject& enemy) {
  float most = 0;
  for (const Shape* s : enemy.GetAllInChildren<Shape>(true)) {
    const Vec3 drawn(s->ModelMatrix()[3]);
    const Vec3 placed(s->GetTransform().WorldMatrix() * Vec4(s->offset, 1));
    most = std::max(most, glm::distance(drawn, placed));
  }
  return most;
}
} // namespace

// Each shipped enemy sinks into the ground with its shadow before its body is switched off, and
// one taken back into its pool in the middle of it comes out whole at its next spawn.
TEST_F(EnemySinkTest, AShippedEnemySinksBeforeItGoesAndComesBackWholeFromItsPool) {
  Build(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [200, 1, 200]}]})");
  float x = 0;
  for (const char* id : {"enemies/Zombie", "enemies/Runner", "enemies/Brute"}) {
    SCOPED_TRACE(id);
    SceneObject* enemy = Templates::Instantiate(id, nullptr, Vec3(x += 20, 0, 0));
    ASSERT_NE(enemy, nullptr);
    auto* spawned = enemy->Get<SpawnedEnemy>();
    auto* health = enemy->Get<Health>();
    auto* body = enemy->GetInChildren<BodyMotion>(true);
    auto* shadow = enemy->GetInChildren<BlobShadow>(true);
    ASSERT_TRUE(spawned && health && body && shadow);
    spawned->Initialize();
    StepFrames(2);
    health->Kill();
    // The sink is over before the body is switched off.
    EXPECT_LT(body->SinkDelay + body->SinkSeconds, health->DelayBeforeDestruction);
    StepSeconds(body->SinkDelay + body->SinkSeconds * 0.5f);
    ASSERT_TRUE(enemy->ActiveSelf());
    EXPECT_LT(shadow->Strength(), 0.9f);
    EXPECT_GT(Posed(*enemy), 0.05f);

    spawned->DeSpawn();
    spawned->Spawn(Vec3(x, 0, 10), math::Identity);
    EXPECT_FALSE(health->Dead());
    EXPECT_FLOAT_EQ(shadow->Strength(), 1);
    EXPECT_LT(Posed(*enemy), 1e-4f);
    StepFrames(1);
    EXPECT_LT(Posed(*enemy), 0.01f); // standing where it was put, it does not bob
  }
}
