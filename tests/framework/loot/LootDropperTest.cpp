/*
 * Follows loot from the choice of what to drop to the place where it lands. RecordingDropper
 * overrides the steps of LootDropper: creating a copy opens a record in g_drops, throwing it fills
 * in start and landing, and the obstacle test answers as the test dictates. A small component on
 * each copy counts its OnInstantiate messages in the same record. Tests set the fields through
 * JSON, trigger a drop and then read g_drops, which is emptied before each test.
 */
#include "framework/loot/LootDropper.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
// Created before the throw is known, so start and landing stay empty until ThrowTo runs. The Ref
// tracks the copy without owning the record's other data.
struct Drop {
  Ref<SceneObject> object;
  Vec3 start, landing;
  int instantiated = 0;
  uint64_t frame = 0;
};
std::vector<Drop> g_drops;

class InstantiateCounter : public Component {
  SCRAPDAYS_COMPONENT(InstantiateCounter)
public:
  // An index rather than a pointer into g_drops, because the vector may move its elements when a
  // later drop is added.
  size_t index = 0;
  void OnMessage(const std::string& name) override {
    if (name == "OnInstantiate") ++g_drops[index].instantiated;
  }
};

// Records each drop's path and lets a test decide which landing points are blocked.
class RecordingDropper : public LootDropper {
  SCRAPDAYS_COMPONENT(RecordingDropper)
public:
  int freeOnAttempt = 0; // 0: every point is free; n: the n-th test of each drop is the first free one
  int attempts = 0;

protected:
  SceneObject* CreateLootObject(const std::string& id) override {
    SceneObject* o = LootDropper::CreateLootObject(id);
    // Restarted for each copy, so after SpawnLoot it holds the number of tests made for the latest
    // drop.
    attempts = 0;
    if (o) {
      g_drops.push_back({o, {}, {}, 0, Time::FrameCount()});
      // The index is set as soon as the component is added, before the base class goes on with the
      // copy; a message handled earlier would count for record 0.
      o->Add<InstantiateCounter>().index = g_drops.size() - 1;
    }
    return o;
  }
  void ThrowTo(SceneObject& copy, const Vec3& landing) override {
    // Read before the base call, which moves the copy towards its landing point. The last record
    // belongs to this copy because each one is created and thrown before the next.
    g_drops.back().start = copy.GetTransform().Position();
    g_drops.back().landing = landing;
    LootDropper::ThrowTo(copy, landing);
  }
  bool IsPositionFree(const Vec3&) const override {
    // The overridden method is const but has to count its calls. With freeOnAttempt at 2 the first
    // point is refused and the second accepted; at 0 each point is refused.
    auto* self = const_cast<RecordingDropper*>(this);
    ++self->attempts;
    return freeOnAttempt > 0 && attempts >= freeOnAttempt;
  }
};
REGISTER_COMPONENT(RecordingDropper);

class LootDropperTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_drops.clear();
  }
  RecordingDropper& Dropper(const nlohmann::json& fields, Vec3 at = {10, 0, 20}) {
    nlohmann::json comp = {{"type", "RecordingDropper"}, {"TemplateToDrop", "samples/SamplePickup"}};
    // Merged over the defaults, so a test can replace the template as well as add fields.
    comp.update(fields);
    return *Build({{"name", "Zombie"}, {"position", at}, {"components", {comp}}})->Get<RecordingDropper>();
  }
};
} // namespace

TEST_F(LootDropperTest, DropsOneOrTwoFromAOneToThreeRangeAroundItselfAndSendsOnInstantiate) {
  auto& d =
      Dropper({{"Quantity", {1, 3}},
               {"SpawnProperties", {{"MinimumRadius", 2}, {"MaximumRadius", 3}, {"NormalAxisMinimumOffset", 1}}}});
  // Quantity {1, 3} yields 1 or 2: the upper end is left out when the ends differ, while equal
  // ends such as {3, 3} give exactly that number. In 40 even draws, missing one of the two counts
  // is practically impossible.
  std::set<size_t> counts;
  for (int i = 0; i < 40; ++i) {
    const size_t before = g_drops.size();
    d.SpawnLoot();
    counts.insert(g_drops.size() - before);
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
  for (const Drop& drop : g_drops) {
    EXPECT_NEAR(math::Distance(drop.start, {10, 1, 20}), 0, 1e-4); // thrown from the raised owner
    const Vec3 flat = drop.landing - Vec3(10, 0, 20);
    EXPECT_GE(glm::length(Vec2(flat.x, flat.z)), 2 - 1e-4);
    EXPECT_LE(glm::length(Vec2(flat.x, flat.z)), 3 + 1e-4);
    // No time is stepped after SpawnLoot, so the copy must stand at its landing point at once.
    EXPECT_NEAR(drop.object->GetTransform().Position().x, drop.landing.x, 1e-4);
    EXPECT_EQ(drop.instantiated, 1);
  }
}

TEST_F(LootDropperTest, DelayedDropComesAllAtOnceAfterTheDelay) {
  auto& d = Dropper({{"Delay", 0.5}, {"Quantity", {3, 3}}});
  int effects = 0;
  d.LootEffect = [&](LootDropper&) { ++effects; };
  d.OnDeath();
  // Stops just short of the 0.5 s delay; the three frames below carry time past it. The effect
  // then fires once for the whole drop, not once per copy.
  StepSeconds(0.45f);
  EXPECT_TRUE(g_drops.empty());
  EXPECT_EQ(effects, 0);
  StepFrames(3);
  ASSERT_EQ(g_drops.size(), 3u);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(g_drops[0].frame, g_drops[2].frame);
}

TEST_F(LootDropperTest, DeathAndDamageFlagsChooseWhatDrops) {
  auto& onDamage = Dropper({{"DropOnDeath", false}, {"DropOnDamage", true}});
  onDamage.OnDeath();
  EXPECT_TRUE(g_drops.empty());
  onDamage.OnDamage();
  onDamage.OnDamage();
  EXPECT_EQ(g_drops.size(), 2u);
}

TEST_F(LootDropperTest, LimitedStockRunsOut) {
  auto& d = Dropper({{"LimitedStock", true}, {"MaximumQuantity", 3}, {"Quantity", {2, 2}}});
  // The stock of 3 gives 2, then the 1 that is left, then none. After the reset a further 2 bring
  // the total to 5.
  d.SpawnLoot();
  d.SpawnLoot();
  d.SpawnLoot();
  EXPECT_EQ(g_drops.size(), 3u);
  EXPECT_EQ(d.RemainingQuantity(), 0);
  d.ResetRemainingQuantity();
  d.SpawnLoot();
  EXPECT_EQ(g_drops.size(), 5u);
}

TEST_F(LootDropperTest, TableModeDrawsFromItsWeightedTable) {
  auto& d = Dropper(
      {{"LootMode", "LootTable"},
       {"Quantity", {1, 1}},
       {"LootTable",
        {{"Entries",
          {{{"Loot", "samples/SamplePickup"}, {"Weight", 1}}, {{"Loot", "samples/SampleCap"}, {"Weight", 1}}}}}}});
  std::set<std::string> names;
  // With equal weights, 30 draws leave out one of the two names about twice in a billion runs.
  for (int i = 0; i < 30; ++i) d.SpawnLoot();
  for (const Drop& drop : g_drops) names.insert(drop.object->Name());
  EXPECT_EQ(names, (std::set<std::string>{"SamplePickup", "SampleCap"}));
}

TEST_F(LootDropperTest, ObstacleAvoidanceTakesTheFirstFreePointOrElseTheDroppersOwnSpot) {
  auto& d = Dropper({{"AvoidObstacles", true},
                     {"MaxAvoidAttempts", 4},
                     {"SpawnProperties", {{"MinimumRadius", 2}, {"MaximumRadius", 3}}}});
  // The first point is refused and the second taken, so the search must stop after two tests and
  // land on the ring, at least 2 from the dropper.
  d.freeOnAttempt = 2;
  d.SpawnLoot();
  EXPECT_EQ(d.attempts, 2);
  EXPECT_GE(math::Distance(g_drops.back().landing, {10, 0, 20}), 2 - 1e-4);
  d.freeOnAttempt = 0;
  d.SpawnLoot();
  EXPECT_EQ(d.attempts, 4);
  // None free: not the last blocked point (inside a wall, never to be taken) but where it stood.
  EXPECT_NEAR(math::Distance(g_drops.back().landing, {10, 0, 20}), 0, 1e-4);
  d.MaxAvoidAttempts = 0; // no attempts: the drop stays at its template's placement
  d.SpawnLoot();
  EXPECT_EQ(d.attempts, 0);
  EXPECT_NEAR(math::Distance(g_drops.back().landing, {0, 0.5f, 0}), 0, 1e-4);
}

TEST_F(LootDropperTest, NothingToDropIsOneErrorNamingTheField) {
  auto& unique = Dropper({{"TemplateToDrop", ""}});
  unique.SpawnLoot();
  // Repeats the failing call to show that the error is logged once per dropper and not once per
  // drop.
  unique.SpawnLoot();
  EXPECT_EQ(log->Count(LogLevel::Error, "'Zombie' (RecordingDropper): field 'TemplateToDrop'"), 1);
  Dropper({{"LootMode", "LootTableAsset"}, {"LootTableAsset", "Items/Loot/NoSuchTable"}}).SpawnLoot();
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'LootTableAsset'"), 1);
  // No SpawnLoot here: an unknown mode is reported while the component is being built.
  Dropper({{"LootMode", "Everything"}});
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'LootMode'"), 1);
  EXPECT_TRUE(g_drops.empty());
}

namespace {
// A game kind adds a mode of its own beside the framework's three.
class BonusDropper : public LootDropper {
  SCRAPDAYS_COMPONENT(BonusDropper)
public:
  // The number must differ from those of the framework's modes, or the comparison in ObjectToDrop
  // would catch one of them too.
  static constexpr LootModes Bonus = static_cast<LootModes>(3);
  std::string bonus = "samples/SampleCap";
  // Returns a pointer to a member, which stays valid as long as the dropper does; other modes go
  // to the base class.
  const std::string* ObjectToDrop() override { return LootMode == Bonus ? &bonus : LootDropper::ObjectToDrop(); }

protected:
  bool LootModeFromName(const std::string& name, LootModes& mode) const override {
    // Names it does not know are passed on, so a BonusDropper can still be set to "Unique" as the
    // second object below is.
    if (name != "Bonus") return LootDropper::LootModeFromName(name, mode);
    mode = Bonus;
    return true;
  }
};
REGISTER_COMPONENT(BonusDropper);
} // namespace

TEST_F(LootDropperTest, DerivedKindsAddTheirOwnModes) {
  Templates::SetCreatedHook([](SceneObject& o, const std::string&) { g_drops.push_back({&o, {}, {}, 0, 0}); });
  auto* bonus =
      Build(R"({"name": "Brute", "components": [{"type": "BonusDropper", "LootMode": "Bonus"}]})")->Get<BonusDropper>();
  auto* plain = Build(R"({"name": "Zombie", "components": [{"type": "BonusDropper", "LootMode": "Unique",
                          "TemplateToDrop": "samples/SamplePickup"}]})")
                    ->Get<BonusDropper>();
  bonus->SpawnLoot();
  plain->SpawnLoot();
  // The hook is shared, so it is cleared before the first assertion that could leave the test
  // early.
  Templates::SetCreatedHook(nullptr);
  ASSERT_EQ(g_drops.size(), 2u);
  EXPECT_EQ(g_drops[0].object->Name(), "SampleCap");
  EXPECT_EQ(g_drops[1].object->Name(), "SamplePickup");
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
