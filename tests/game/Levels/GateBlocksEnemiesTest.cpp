#include "engine/nav/NavMesh.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Templates.h"
#include "framework/ai/Brain.h"
#include "framework/health/Health.h"
#include "game/Enemies/EnemyManager.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/GameTest.h"
#include "game/Levels/ProgressGate.h"
#include "game/Players/PlayerData.h"

#include <algorithm>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Gate 1's line on the demo map; the Market lies north of it (greater z), the camp streets south.
constexpr float kGateLine = -339.5f;

class GateBlocksEnemiesTest : public GameTest {
protected:
  // The demo map past the tutorial, gate 1 paid in an earlier game or not at all.
  void Start(bool savedOpen) {
    nlohmann::json save{{"TutorialStage", 5}};
    if (savedOpen)
      save["ProgressGatesInfos"] = {{{"ProgressGatesId", 1}, {"ProgressGateSpendMoney", 3000}, {"AlreadyOpened", true}}};
    WriteSave("PlayerData.playerData", save);
    PlayerData::ResetForTests();
    ASSERT_TRUE(Templates::LoadScene("outskirts"));
    StepSeconds(0.5f); // the start-up wait, then the record is read
    ASSERT_EQ(PlayerData::Instance().TutorialStage, 5);
    for (ProgressGate* g : GetScene().FindAll<ProgressGate>())
      if (g->GateId == 1) gate = g;
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->Opened(), savedOpen);
    player = GetScene().FindByTag("Player");
    ASSERT_NE(player, nullptr);
    player->Get<Health>()->Invulnerable = true;
    // Only the zombie of the test walks the map.
    for (SpawnedEnemy* e : GetScene().FindAll<SpawnedEnemy>()) e->DeSpawn();
    // South of the gate, out of its payment area; the zombie north of it, close enough to spot them.
    player->Get<MotionController>()->Teleport(Vec3(88.5f, 0.2f, -345.5f));
    zombie = GetScene().FindFirst<EnemyManager>()->SpawnEnemy("Zombie");
    ASSERT_NE(zombie, nullptr);
    zombie->Spawn(Vec3(86, 0.2f, -337.5f), Quat(1, 0, 0, 0));
  }
  // How near the zombie comes to the player in `seconds` (it stops when it is within reach).
  float Closest(float seconds) {
    float closest = PlanarDistanceToPlayer();
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && closest > 2; ++frame) {
      StepFrames(1);
      closest = std::min(closest, PlanarDistanceToPlayer());
    }
    return closest;
  }
  Vec3 ZombieFeet() const { return zombie->Object().GetTransform().Position(); }
  float PlanarDistanceToPlayer() const {
    const Vec3 d = ZombieFeet() - player->GetTransform().Position();
    return glm::length(Vec3(d.x, 0, d.z));
  }

  ProgressGate* gate = nullptr;
  SceneObject* player = nullptr;
  SpawnedEnemy* zombie = nullptr;
};
} // namespace

TEST_F(GateBlocksEnemiesTest, AZombieChasingThroughTheClosedMarketGateStopsAtItAndComesThroughOnceItOpens) {
  Start(false);
  // No way round the gate either: from the Market to the street south of it the mesh ends short.
  NavPath path(512);
  const Vec3 market(88.5f, 0, -320), street(88.5f, 0, -360);
  ASSERT_NE(NavMesh::Current(), nullptr);
  EXPECT_EQ(NavMesh::Current()->FindPath(market, street, path), PathStatus::Partial);
  float southmost = ZombieFeet().z;
  bool chased = false;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    StepFrames(1);
    southmost = std::min(southmost, ZombieFeet().z);
    chased = chased || zombie->Object().Get<Brain>()->CurrentStateName() == "Chase";
  }
  EXPECT_TRUE(chased) << "the zombie never went for the player";
  EXPECT_GT(southmost, kGateLine) << "the zombie walked through the closed gate";
  // It pressed up to the gate: the panel's half depth and its radius short of the line.
  EXPECT_LT(southmost, kGateLine + 1.5f);

  PlayerData::Instance().SpendMoneyOnProgressionGate(1, gate->NeededMoney);
  EXPECT_TRUE(gate->Opened());
  EXPECT_LT(Closest(15), 2) << "the zombie didn't come through the open gate";
  EXPECT_LT(ZombieFeet().z, kGateLine);
  EXPECT_EQ(NavMesh::Current()->FindPath(market, street, path), PathStatus::Complete);
}

TEST_F(GateBlocksEnemiesTest, AGateTheSaveHasOpenLetsEnemiesThroughFromTheStart) {
  Start(true);
  EXPECT_LT(Closest(15), 2);
  EXPECT_LT(ZombieFeet().z, kGateLine);
}
