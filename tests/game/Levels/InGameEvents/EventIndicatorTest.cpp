/*
 * Checks how an indicator under the player turns: over a short time towards its target, again when
 * the target moves, and not at all without one.
 */
#include "game/Levels/InGameEvents/EventIndicator.h"

#include "QuestFixture.h"
#include "game/Base/GameEvent.h"
#include "game/Managers/GameplayManager.h"

using namespace game;
using nlohmann::json;

namespace {
// Cosine of the angle between the indicator's forward and the wanted direction, 1 when aligned.
// The bounds 0.99 and 0.999 are about 8 and 2.6 degrees.
float Facing(const EventIndicator& indicator, Vec3 direction) {
  return glm::dot(indicator.GetTransform().Forward(), glm::normalize(direction));
}
} // namespace

TEST_F(QuestTest, TheIndicatorTurnsToItsTargetAndFollowsIt) {
  StartWorld(json::array({RefillEvent()}));
  SceneObject* camp = GetScene().Find("CampPoint"); // (0, 0, -30)
  GameplayManager::Instance()->PlayerEnterInCamp(1, camp);
  GameEvent::Trigger("RefillAreaEnabled");
  auto* indicator = player->GetInChildren<EventIndicator>();
  ASSERT_NE(indicator, nullptr);
  StepSeconds(0.1f);
  EXPECT_LT(Facing(*indicator, {0, 0, -1}), 0.99f) << "turning over 0.2 s, not at once";
  StepSeconds(0.15f);
  EXPECT_GT(Facing(*indicator, {0, 0, -1}), 0.999f);
  // The target is also raised to y 5: aiming at that height would give about 30 / 30.4 = 0.987 and
  // miss the 0.999 bound.
  camp->GetTransform().SetPosition(Vec3(30, 5, 0));
  StepSeconds(0.6f);
  EXPECT_GT(Facing(*indicator, {1, 0, 0}), 0.999f) << "re-aimed, on the ground plane";
}

TEST_F(QuestTest, AnIndicatorWithoutTargetKeepsItsDirection) {
  StartWorld(json::array({RefillEvent()}));
  GameEvent::Trigger("RefillAreaEnabled"); // no camp entered yet: nothing to point at
  auto* indicator = player->GetInChildren<EventIndicator>();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->Target(), nullptr);
  StepSeconds(1);
  EXPECT_GT(Facing(*indicator, {0, 0, 1}), 0.9999f);
  EXPECT_TRUE(indicator->SpriteShown());
}
