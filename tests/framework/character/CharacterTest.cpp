/*
 * Drives a character built from JSON frame by frame and checks the order and the gating of the
 * calls its abilities receive. Three StepRecorder abilities append label-tagged strings to one
 * shared log. A typical test builds the hero, steps a frame, clears the log, acts, and then
 * compares either the whole log or the entries with one suffix.
 */
#include "framework/character/Character.h"

#include "engine/anim/AnimatorParams.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Ability.h"
#include "framework/character/PauseAbility.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
// Shared by the recorders, because one list shows how their calls interleave, which a list per
// object would lose.
std::vector<std::string> g_steps;

// Writes every step it is given into g_steps, tagged with its label.
class StepRecorder : public Ability {
  SCRAPDAYS_COMPONENT(StepRecorder)
public:
  std::string label = "?";
  int param = -1;
  void Configure(const Config& cfg) override {
    Ability::Configure(cfg);
    cfg.Get("label", label);
  }
  void Initialization() override {
    Ability::Initialization();
    g_steps.push_back(label + ":init");
  }
  // Registers the label as the parameter's name, so the animator's index order shows the order in
  // which the abilities were asked.
  void InitializeAnimatorParameters() override { param = RegisterAnimatorParameter(label, AnimParamType::Int); }
  void EarlyProcessAbility() override { g_steps.push_back(label + ":early"); }
  void ProcessAbility() override { g_steps.push_back(label + ":main"); }
  void LateProcessAbility() override { g_steps.push_back(label + ":late"); }
  void UpdateAnimator() override { g_steps.push_back(label + ":anim"); }
  void ResetAbility() override { g_steps.push_back(label + ":reset"); }
  void OnRespawn() override { g_steps.push_back(label + ":respawn"); }
  void OnConditionChanged(CharacterCondition, CharacterCondition now) override {
    // The number is the enum value of the new condition; the freeze test relies on 1 for Frozen
    // and 0 for Normal.
    g_steps.push_back(label + ":condition" + std::to_string(static_cast<int>(now)));
  }
  void OnCharacterPaused(bool paused) override { g_steps.push_back(label + (paused ? ":paused" : ":resumed")); }
};
REGISTER_COMPONENT(StepRecorder);

class CharacterTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The log outlives a test, so entries left by an earlier one would otherwise lead the next
    // comparison.
    g_steps.clear();
  }
  Character& BuildCharacter() {
    // Recorder "c" sits on the child Model, which shows that abilities below the character are
    // found as well, after those on its own object. PauseAbility stands between "a" and "b" and
    // writes nothing to the log.
    SceneObject* o = Build(R"({"name": "Hero", "components": [
        {"type": "Character", "CharacterType": 0, "Model": "./Model"},
        {"type": "Health", "InitialHealth": 5, "MaximumHealth": 5, "SwitchOffOnDeath": false},
        {"type": "StepRecorder", "label": "a"},
        {"type": "PauseAbility"},
        {"type": "StepRecorder", "label": "b"}],
      "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}, {"type": "StepRecorder", "label": "c"}]}]})");
    return *o->Get<Character>();
  }
  // Keeps the entries in log order. Matching the end of the string ignores the label: ":main"
  // picks a:main, b:main and c:main.
  std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& s : g_steps)
      if (s.ends_with(suffix)) out.push_back(s);
    return out;
  }
};
} // namespace

TEST_F(CharacterTest, AbilitiesRunEarlyMainLateThenAnimatorInFoundOrderEachFrame) {
  Character& c = BuildCharacter();
  // A single frame covers initialization and all four passes. A pass goes through every ability
  // before the next one starts, so c:early comes before a:main.
  StepFrames(1);
  EXPECT_EQ(g_steps,
            (std::vector<std::string>{"a:init", "b:init", "c:init", "a:early", "b:early", "c:early", "a:main", "b:main",
                                      "c:main", "a:late", "b:late", "c:late", "a:anim", "b:anim", "c:anim"}));
  // The animator on the model takes the parameters in the same order.
  AnimatorParams* anim = c.Animator();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->NameOf(0), "a");
  EXPECT_EQ(anim->NameOf(1), "b");
  EXPECT_EQ(anim->NameOf(2), "c");
  g_steps.clear();
  StepFrames(1);
  EXPECT_EQ(Only(":main"), (std::vector<std::string>{"a:main", "b:main", "c:main"}));
  EXPECT_TRUE(Only(":init").empty());
}

TEST_F(CharacterTest, FreezeAndUnFreezeTellTheAbilitiesAndADeadCharacterIsNotUnfrozen) {
  Character& c = BuildCharacter();
  StepFrames(1);
  g_steps.clear();
  c.Freeze();
  EXPECT_EQ(c.Condition(), CharacterCondition::Frozen);
  c.UnFreeze();
  EXPECT_EQ(c.Condition(), CharacterCondition::Normal);
  // One entry from each of the three recorders: condition1 from Freeze, condition0 from UnFreeze.
  EXPECT_EQ(Only("condition1").size(), 3u);
  EXPECT_EQ(Only("condition0").size(), 3u);

  // If either call acted on a dead character, Freeze followed by UnFreeze would be a way back to
  // Normal, so the condition must stay Dead through both.
  c.CharacterHealth()->Kill();
  EXPECT_EQ(c.Condition(), CharacterCondition::Dead);
  c.Freeze();
  c.UnFreeze();
  EXPECT_EQ(c.Condition(), CharacterCondition::Dead);
}

TEST_F(CharacterTest, ADeadCharacterRunsNoAbilityUntilItRespawnsAliveWhereItWasSent) {
  Character& c = BuildCharacter();
  StepFrames(1);
  c.CharacterHealth()->Kill();
  // The component is off as soon as Kill returns; no frame has been stepped yet.
  EXPECT_FALSE(c.Enabled());
  g_steps.clear();
  StepFrames(2);
  EXPECT_TRUE(Only(":main").empty());

  // Turns the model away from its rest rotation so that the forward check below means something:
  // with these 45 degrees left in place, a character turned by 90 would have its model facing 135,
  // not (1, 0, 0).
  c.Model->GetTransform().SetLocalRotation(math::Euler(0, 45, 0));
  c.RespawnAt(Vec3(3, 0, -2), math::Euler(0, 90, 0), FacingDirection::East);
  EXPECT_EQ(c.Condition(), CharacterCondition::Normal);
  EXPECT_TRUE(c.CharacterHealth()->Alive());
  EXPECT_FLOAT_EQ(c.CharacterHealth()->CurrentHealth(), 5);
  EXPECT_EQ(c.Facing(), FacingDirection::East);
  EXPECT_NEAR(glm::distance(c.GetTransform().Position(), Vec3(3, 0, -2)), 0, 1e-5);
  // The model is turned back to the character's new rotation.
  EXPECT_NEAR(glm::distance(c.Model->GetTransform().Forward(), Vec3(1, 0, 0)), 0, 1e-4);
  // No frame has been stepped since the log was cleared and filled by the respawn, so both calls
  // reach the recorders from inside RespawnAt.
  EXPECT_EQ(Only(":reset").size(), 3u);
  EXPECT_EQ(Only(":respawn").size(), 3u);
  g_steps.clear();
  StepFrames(1);
  EXPECT_EQ(Only(":main").size(), 3u);
}

TEST_F(CharacterTest, PausingStopsEveryOtherAbilityUntilResumed) {
  Character& c = BuildCharacter();
  auto* pause = c.FindAbility<PauseAbility>();
  ASSERT_NE(pause, nullptr);
  StepFrames(1);
  g_steps.clear();
  pause->PauseCharacter();
  StepFrames(3);
  EXPECT_TRUE(pause->CharacterPaused());
  // Three paused frames leave only the pause notices in the log: no early, main, late or anim
  // entry.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"a:paused", "b:paused", "c:paused"}));
  pause->UnPauseCharacter();
  StepFrames(1);
  // The log was not cleared after the pause, so exactly three entries mean that the main pass ran
  // in this frame and in none of the paused ones.
  EXPECT_EQ(Only(":main").size(), 3u);
  EXPECT_EQ(Only(":resumed").size(), 3u);

  // A pause ability that is not permitted does not pause; resuming still works.
  pause->PermitAbility(false);
  pause->PauseCharacter();
  EXPECT_FALSE(c.Paused());
}

TEST_F(CharacterTest, FindAbilitiesSeesDerivedTypesAndSkipsDestroyedOnes) {
  Character& c = BuildCharacter();
  EXPECT_EQ(c.FindAbilities<StepRecorder>().size(), 3u);
  EXPECT_NE(c.FindAbility<Ability>(), nullptr);
  SceneObject* model = c.Model.Get();
  // The model carries recorder "c". Without it, two recorders and the PauseAbility remain, which
  // gives the counts 2 and 3 below; a frame is stepped before counting.
  Destroy(model);
  StepFrames(1);
  EXPECT_EQ(c.FindAbilities<StepRecorder>().size(), 2u);
  EXPECT_EQ(c.Abilities().size(), 3u);
}

TEST_F(CharacterTest, AnUnknownCharacterTypeIsAConfigurationError) {
  Build(R"({"name": "Odd", "components": [{"type": "Character", "CharacterType": 7}]})");
  // The value 7 matches no character type, and the load must log one error that names the field.
  EXPECT_EQ(log->Count(LogLevel::Error, "CharacterType"), 1);
}
