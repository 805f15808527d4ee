/*
 * Exercises Health from damage through death to removal or revival, and checks what each change
 * tells others. Make builds a target with 20 of 30 health and a bar, as a player, an AI or a plain
 * object. A change goes to listeners on the component and to the event bus, where the two log
 * types collect copies for later checks. Death also disables the character and starts a delay,
 * after which the object is switched off or destroyed unless a respawn comes first.
 */
#include "framework/health/Health.h"

#include "engine/core/EventBus.h"
#include "framework/character/Character.h"
#include "framework/events/CharacterEvents.h"
#include "framework/health/HealthBar.h"
#include "support/TestWorld.h"

#include <vector>

using namespace engine;
using namespace framework;

namespace {
// Registers for its own lifetime: it sees just the events raised after its construction, and its
// destructor takes it off the bus so that no pointer to a dead log stays behind.
struct DeathLog : EventListener<CharacterDeathEvent> {
  std::vector<CharacterDeathEvent> events;
  DeathLog() { EventBus<CharacterDeathEvent>::Add(this); }
  ~DeathLog() override { EventBus<CharacterDeathEvent>::Remove(this); }
  void OnEvent(const CharacterDeathEvent& e) override { events.push_back(e); }
};
struct ChangeLog : EventListener<HealthChangeEvent> {
  std::vector<HealthChangeEvent> events;
  ChangeLog() { EventBus<HealthChangeEvent>::Add(this); }
  ~ChangeLog() override { EventBus<HealthChangeEvent>::Remove(this); }
  void OnEvent(const HealthChangeEvent& e) override { events.push_back(e); }
};

class HealthTest : public TestWorld {
protected:
  // type 0: player, 1: AI, -1: no character at all.
  Health& Make(int type, const std::string& healthFields = "") {
    // Each optional fragment carries its own comma, trailing here and leading for the extra
    // fields, so the JSON stays valid when either is left out.
    std::string character = type < 0 ? "" : R"({"type": "Character", "CharacterType": )" + std::to_string(type) + "},";
    std::string extra = healthFields.empty() ? "" : ", " + healthFields;
    SceneObject* o = Build(R"({"name": "Target", "components": [)" + character +
                           R"({"type": "Health", "InitialHealth": 20, "MaximumHealth": 30)" + extra +
                           R"(}, {"type": "HealthBar", "AlwaysVisible": false, "DisplayDuration": 1}]})");
    return *o->Get<Health>();
  }
  SceneObject& Shooter() { return GetScene().Create("Shooter"); }
};
} // namespace

TEST_F(HealthTest, DamageLowersHealthAndTellsCallbacksAndTheBus) {
  Health& h = Make(1);
  ChangeLog bus;
  std::vector<float> seen;
  // The callback holds a reference to seen, so seen must stay alive while the health can still
  // change.
  h.AddChangeListener([&](const HealthChangeEvent& e) { seen.push_back(e.current); });
  SceneObject& shooter = Shooter();

  EXPECT_TRUE(h.Damage(7, &shooter, true));
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 13);
  EXPECT_EQ(h.LastInstigator(), &shooter);
  EXPECT_EQ(seen, std::vector<float>{13});
  ASSERT_EQ(bus.events.size(), 1u);
  EXPECT_FLOAT_EQ(bus.events[0].previous, 20);
  EXPECT_FLOAT_EQ(bus.events[0].amount, 7);
  EXPECT_TRUE(bus.events[0].crit);
  EXPECT_EQ(bus.events[0].instigator, &shooter);
}

TEST_F(HealthTest, DamageIsIgnoredWhenInvulnerableDeadSwitchedOffOrNotPositive) {
  // Keeps the object active after Kill, so the last refusal comes from death and not from an
  // object switched off.
  Health& h = Make(1, R"("SwitchOffOnDeath": false)");
  EXPECT_FALSE(h.Damage(0, nullptr));
  EXPECT_FALSE(h.Damage(-5, nullptr));
  h.Invulnerable = true;
  EXPECT_FALSE(h.Damage(5, nullptr));
  h.Invulnerable = false;
  h.SetEnabled(false);
  EXPECT_FALSE(h.Damage(5, nullptr));
  h.SetEnabled(true);
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 20);
  h.Kill();
  EXPECT_FALSE(h.Damage(5, nullptr));
}

TEST_F(HealthTest, AnEnemyDeathReachesTheBusOnceWithItsKillerAndDisablesTheCharacter) {
  Health& h = Make(1);
  DeathLog deaths;
  int callbacks = 0;
  h.AddDeathListener([&] { ++callbacks; });
  SceneObject& shooter = Shooter();
  // From 20, the first hit leaves 5 and the second would leave -10 but stops at 0 and kills. The
  // third strikes a dead target and must raise neither a second callback nor a second event.
  h.Damage(15, &shooter);
  h.Damage(15, &shooter);
  h.Damage(15, &shooter);
  EXPECT_TRUE(h.Dead());
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 0);
  EXPECT_EQ(callbacks, 1);
  ASSERT_EQ(deaths.events.size(), 1u);
  EXPECT_FALSE(deaths.events[0].isPlayer);
  EXPECT_EQ(deaths.events[0].killer, &shooter);
  EXPECT_EQ(deaths.events[0].character, h.Object().Get<Character>());
  EXPECT_EQ(deaths.events[0].character->Condition(), CharacterCondition::Dead);
  EXPECT_FALSE(deaths.events[0].character->Enabled());
}

TEST_F(HealthTest, APlayerDeathIsMarkedAsThePlayersAndAPlainObjectRaisesNoCharacterDeath) {
  DeathLog deaths;
  Health& player = Make(0);
  player.Kill();
  ASSERT_EQ(deaths.events.size(), 1u);
  EXPECT_TRUE(deaths.events[0].isPlayer);
  EXPECT_EQ(deaths.events[0].killer, nullptr);

  Health& crate = Make(-1);
  int callbacks = 0;
  crate.AddDeathListener([&] { ++callbacks; });
  crate.Kill();
  EXPECT_EQ(callbacks, 1);
  // Still the player's one event: without a Character the crate's death reaches its own listeners
  // but not this bus.
  EXPECT_EQ(deaths.events.size(), 1u);
}

TEST_F(HealthTest, TheObjectIsSwitchedOffAfterTheDelayUnlessRevivedFirst) {
  Health& h = Make(1, R"("DelayBeforeDestruction": 0.5)");
  StepFrames(1);
  h.Kill();
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and passes it.
  StepSeconds(0.4f);
  EXPECT_TRUE(h.Object().ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(h.Object().ActiveSelf());

  // A pooled enemy reused before the delay ran out keeps running.
  h.Object().SetActive(true);
  h.Object().Get<Character>()->RespawnAt(Vec3(0), math::Identity);
  h.Kill();
  StepSeconds(0.3f);
  // The respawn comes 0.3 s after Kill. The following 0.5 s runs past the old deadline, so the
  // object stays active only if respawning cancelled the pending switch-off.
  h.Object().Get<Character>()->RespawnAt(Vec3(0), math::Identity);
  StepSeconds(0.5f);
  EXPECT_TRUE(h.Object().ActiveSelf());
  EXPECT_TRUE(h.Alive());
}

TEST_F(HealthTest, DestroyOnDeathDestroysInsteadOfSwitchingOff) {
  Health& h = Make(1, R"("DelayBeforeDestruction": 0.2, "DestroyOnDeath": true)");
  // Once the object is destroyed h refers to nothing, so the outcome is read through this Ref,
  // which turns false when its target is gone.
  Ref<SceneObject> obj(&h.Object());
  h.Kill();
  StepSeconds(0.3f);
  EXPECT_FALSE(obj);
}

TEST_F(HealthTest, ResetHealthToMaxHealthFillsUpAndHealingStopsAtTheMaximum) {
  Health& h = Make(1);
  h.Damage(19, nullptr);
  // Fills to the maximum of 30, not to the initial 20. Later 30 - 10 + 50 would give 70, which is
  // held at 30.
  h.ResetHealthToMaxHealth();
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 30);
  h.Damage(10, nullptr);
  h.ReceiveHealth(50);
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 30);
}

TEST_F(HealthTest, TheBarFollowsTheHealthAndShowsForItsDisplayTimeAfterAHit) {
  Health& h = Make(1, R"("SwitchOffOnDeath": false)");
  HealthBar& bar = *h.Object().Get<HealthBar>();
  // The fill is measured against the maximum, not the initial health: 20/30 at the start, then
  // 15/30 after the hit.
  EXPECT_NEAR(bar.Fill(), 20.0f / 30.0f, 1e-5);
  EXPECT_FALSE(bar.Visible());
  h.Damage(5, nullptr);
  EXPECT_NEAR(bar.Fill(), 0.5f, 1e-5);
  EXPECT_TRUE(bar.Visible());
  StepSeconds(1.2f);
  EXPECT_FALSE(bar.Visible());
  // AlwaysVisible outlasts the display time, yet SetShown(false) and death each still hide the
  // bar. It is shown again before Kill so that death alone accounts for the last change.
  bar.AlwaysVisible = true;
  EXPECT_TRUE(bar.Visible());
  bar.SetShown(false);
  EXPECT_FALSE(bar.Visible());
  bar.SetShown(true);
  h.Kill();
  EXPECT_FALSE(bar.Visible());
  EXPECT_NEAR(glm::distance(bar.WorldPosition(), h.GetTransform().Position() + bar.Offset), 0, 1e-5);
}
