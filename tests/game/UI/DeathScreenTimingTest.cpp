#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace engine;

namespace {
// The first component of `type` anywhere in a template tree, or null.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type) {
  if (auto it = node.find("components"); it != node.end())
    for (const auto& c : *it)
      if (c.value("type", "") == type) return &c;
  if (auto it = node.find("children"); it != node.end())
    for (const auto& child : *it)
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}
} // namespace

// The death screen waits for the survivor's fall, so that the player sees the body go down
// before the screen covers it; the game's flow shows the screen at the death all the same.
TEST(DeathScreenTiming, TheShippedDeathScreenWaitsExactlyForTheSurvivorsFall) {
  const auto player = Assets::LoadJson("templates/player/Player");
  const auto screen = Assets::LoadJson("templates/ui/screens/Death");
  ASSERT_TRUE(player && screen);
  const nlohmann::json* body = FindComponent(*player, "BodyMotion");
  const nlohmann::json* view = FindComponent(*screen, "AnimatedView");
  ASSERT_TRUE(body && view);
  const float fall = body->value("FallSeconds", 0.0f);
  EXPECT_GT(fall, 0);
  EXPECT_FLOAT_EQ(view->value("ShowDelay", 0.0f), fall);
}
