/*
 * Drives the two cap effects, one that brings earned caps in and one that shows caps being spent,
 * and checks credits, landing places, saving and object reuse. An earning burst sends 20 world
 * caps on a hop, each goes on as an interface cap into the counter's icon, and its share reaches
 * the inventory on arrival or at an earlier save flush. The Credits listener turns the inventory's
 * change events into amounts and times. The spending effect flies caps to a target and leaves the
 * inventory alone. The last test starts the earning effect from the end of a refill.
 */
#include "../Managers/DayFixture.h"
#include "PickupFixture.h"
#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiRect.h"
#include "framework/audio/Haptics.h"
#include "framework/pool/IdleInstances.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/Poolable.h"
#include "framework/save/PendingSaves.h"
#include "framework/save/SaveStore.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Items/BottleCapsGettingParticleSystem.h"
#include "game/Items/BottleCapsSpendParticleSystem.h"
#include "game/Managers/GameplayManager.h"

#include <cmath>
#include <map>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
/// Each change of the inventory's caps, with the game time it came at.
struct Credits : EventListener<ResourcesInventoryEvent> {
  // Must be set before the first caps event, because OnEvent reads the total through it; SetUp
  // does so right after making the inventory.
  Inventory* inventory = nullptr;
  // The total after the previous event. An event carries no amount that is used here, so the
  // credit is the difference: totals of 5 and then 10 are recorded as 5 and 5.
  int last = 0;
  std::vector<int> amounts;
  std::vector<double> times;
  Credits() { EventBus<ResourcesInventoryEvent>::Add(this); }
  ~Credits() override { EventBus<ResourcesInventoryEvent>::Remove(this); }
  void OnEvent(const ResourcesInventoryEvent& e) override {
    if (e.InventoryEventType != ResourcesInventoryEventType::BottleCapsChanged) return;
    amounts.push_back(inventory->CurrentBottleCaps() - last);
    times.push_back(Time::GameTime());
    last = inventory->CurrentBottleCaps();
  }
};

// The HUD counter in a canvas, the UI manager that knows it, a camera over the origin, and the
// two systems with 20 caps a burst.
class BottleCapsTest : public PickupTest {
protected:
  void SetUp() override {
    PickupTest::SetUp();
    MakeInventory();
    credits.inventory = inventory;
    Build(R"({"name": "MainCamera", "tag": "MainCamera", "position": [0, 20, -12], "rotation": [60, 0, 0],
              "components": [{"type": "Camera"}]})");
    Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [{"template": "ui/BottleCaps",
              "name": "Caps"}]})");
    Build(R"({"name": "UI", "components": [{"type": "UIManager", "_canvas": "/Canvas",
              "_currentCurrencyUI": "/Canvas/Caps"}]})");
    getting = Build(R"({"name": "CapsGetting", "components": [{"type": "BottleCapsGettingParticleSystem",
                        "_particlesCount": 20, "_pooledParticle": "pickups/BottleCap",
                        "_pooledParticleUI": "pickups/BottleCapUI"}]})")
                  ->Get<BottleCapsGettingParticleSystem>();
    spending = Build(R"({"name": "CapsSpend", "position": [0, 1, 0], "components": [
                         {"type": "BottleCapsSpendParticleSystem", "_pooledParticle": "pickups/BottleCap"}]})")
                   ->Get<BottleCapsSpendParticleSystem>();
    icon = GetScene().Find("Canvas/Caps/Icon");
    ASSERT_TRUE(getting && spending && icon);
    // Gives the new components a frame to start before a test calls them.
    StepFrames(1);
  }
  /// World caps (no rectangle) and interface caps that are out of their pools.
  int WorldCapsOut() const { return CapsOut(false); }
  int UiCapsOut() const { return CapsOut(true); }
  // Both kinds of cap carry a Poolable, so the UiRect is what tells an interface cap from a world
  // one.
  int CapsOut(bool ui) const {
    int n = 0;
    for (Poolable* p : world->GetScene().FindAll<Poolable>())
      if ((p->Get<UiRect>() != nullptr) == ui) ++n;
    return n;
  }

  Credits credits;
  BottleCapsGettingParticleSystem* getting = nullptr;
  BottleCapsSpendParticleSystem* spending = nullptr;
  SceneObject* icon = nullptr;
};
} // namespace

TEST_F(BottleCapsTest, TheTotalIsSharedEquallyWithTheRemainderOnTheFirstCap) {
  struct Case {
    int caps, first, others;
  };
  // With 20 caps a burst, 47 gives 47 / 20 = 2 to each and leaves 7, so the first cap carries 2 +
  // 7 = 9 and the sum is 9 + 19 * 2 = 47. Below 20 the equal share is 0 and the first cap carries
  // it all.
  for (const Case c : {Case{100, 5, 5}, Case{7, 7, 0}, Case{47, 9, 2}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.caps);
    EXPECT_EQ(getting->ShareOf(0, c.caps), c.first);
    int sum = getting->ShareOf(0, c.caps);
    for (int i = 1; i < 20; ++i) {
      EXPECT_EQ(getting->ShareOf(i, c.caps), c.others);
      sum += getting->ShareOf(i, c.caps);
    }
    EXPECT_EQ(sum, c.caps);
  }
}

TEST_F(BottleCapsTest, ACircleBurstCreditsEachCapsShareAsItReachesTheCounter) {
  struct Case {
    int caps, first, others;
  };
  // 0 caps still fly all 20 cap objects and credit nothing.
  for (const Case c : {Case{100, 5, 5}, Case{7, 7, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.caps);
    // Only the lists start afresh for each case. The listener's last total has to stay, as the
    // inventory keeps its caps from one case to the next.
    credits.amounts.clear();
    credits.times.clear();
    const int before = inventory->CurrentBottleCaps();
    const double start = Time::GameTime();
    getting->SpawnBottleCapsInCircle(c.caps);
    EXPECT_EQ(Haptics::Main().LastPulse(), HapticType::Success);
    StepSeconds(1.5f);
    EXPECT_TRUE(credits.amounts.empty()); // nothing is credited before a cap arrives
    // At 1.5 s the first caps are past their 1 s hop and fly in the interface, while none has had
    // the 2 s it needs to arrive.
    EXPECT_GT(WorldCapsOut() + UiCapsOut(), 10);
    EXPECT_GT(UiCapsOut(), 0);
    for (Poolable* p : GetScene().FindAll<Poolable>())
      if (p->Get<UiRect>()) {
        EXPECT_EQ(p->Object().Parent(), icon); // flying inside the counter's icon
      }
    StepSeconds(2.5f);
    // Arrivals worth 0 must raise the event too, or the 7 and 0 cases would record fewer than 20
    // entries.
    ASSERT_EQ(credits.amounts.size(), 20u);
    EXPECT_EQ(credits.amounts[0], c.first);
    for (size_t i = 1; i < 20; ++i) EXPECT_EQ(credits.amounts[i], c.others);
    EXPECT_EQ(inventory->CurrentBottleCaps() - before, c.caps);
    // Each cap arrives about 2 s (a 1 s hop and a 1 s flight) after it leaves, a frame or so apart.
    EXPECT_NEAR(credits.times.front() - start, 2.0, 0.05);
    // The bound allows each of the 20 caps one frame plus 0.05 s of delay: 2 + 20 * 0.0667 is
    // about 3.33 s, inside the 4 s stepped so far.
    EXPECT_LT(credits.times.back() - start, 2.0 + 20 * (1.0 / 60 + 0.05));
    EXPECT_EQ(WorldCapsOut() + UiCapsOut(), 0);
  }
}

// Quitting (or the app going to the background) while the caps of a refill are in the air: the
// caps already earned are credited and written with the inventory, and landing later brings
// nothing more.
TEST_F(BottleCapsTest, CapsInTheAirAreCreditedAndSavedOnceWhenTheWaitingSavesAreWritten) {
  // The fixture's inventory is not saved by default, so without this the flush would leave no file
  // to load below.
  inventory->Persistent = true;
  const int before = inventory->CurrentBottleCaps();
  getting->SpawnBottleCapsInCircle(100);
  StepSeconds(1.5f);
  ASSERT_TRUE(credits.amounts.empty()) << "no cap has arrived yet";
  ASSERT_EQ(getting->OwedCaps(), 100);
  // The flush has to credit the owed caps before the inventory is written; in the other order the
  // file would lack the 100 caps that the total in memory already has.
  PendingSaves::FlushAll();
  EXPECT_EQ(inventory->CurrentBottleCaps() - before, 100);
  EXPECT_EQ(getting->OwedCaps(), 0);
  EXPECT_EQ(PendingSaves::Count(), 0u) << "nothing is left waiting to be written";
  const auto saved = SaveStore::Load("Saves/", inventory->SaveFileName());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["CurrentBottleCaps"], inventory->CurrentBottleCaps());

  StepSeconds(3);
  EXPECT_EQ(inventory->CurrentBottleCaps() - before, 100) << "the caps land for the eye only";
  EXPECT_EQ(WorldCapsOut() + UiCapsOut(), 0);
  // A later burst is owed and credited as ever.
  getting->SpawnBottleCapsInCircle(40);
  StepSeconds(4.5f);
  EXPECT_EQ(inventory->CurrentBottleCaps() - before, 140);
  EXPECT_EQ(getting->OwedCaps(), 0);
}

TEST_F(BottleCapsTest, TheCircleBurstLandsAroundTheSystemAndTheForwardBurstFansOut) {
  struct Case {
    bool forward;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.forward);
    const Vec3 start = c.forward ? Vec3(5, 0, 5) : getting->GetTransform().Position();
    if (c.forward)
      getting->SpawnBottleCapsForward(start, Vec3(1, 0, 0), 50, 20);
    else
      getting->SpawnBottleCapsInCircle(20);
    // Where each world cap last was before it went back to its pool: its landing point.
    std::map<SceneObject*, Vec3> last;
    // 150 frames are about 2.5 s, enough for the last cap to leave and finish its 1 s hop.
    // Positions are read before each step, and a later one overwrites the earlier. The map is
    // keyed by object, so 20 entries also mean that no cap was used twice in the burst.
    for (int f = 0; f < 150; ++f) {
      for (Poolable* p : GetScene().FindAll<Poolable>())
        if (!p->Get<UiRect>()) last[&p->Object()] = p->GetTransform().Position();
      StepFrames(1);
    }
    ASSERT_EQ(last.size(), 20u);
    for (auto& [cap, at] : last) {
      const Vec3 flat(at.x - start.x, 0, at.z - start.z);
      const float d = glm::length(flat);
      if (c.forward) {
        EXPECT_GE(d, 7 - 0.05f);
        EXPECT_LE(d, 10 + 0.05f);
        // A spread of 50 degrees is 25 to either side of the direction, with half a degree of
        // slack.
        EXPECT_LE(math::Angle(flat, Vec3(1, 0, 0)), 25.5f);
      } else {
        EXPECT_LE(d, 10 + 0.05f);
      }
    }
    // Lets the interface flights end, so that the next case finds none of this burst's caps in the
    // scene.
    StepSeconds(1);
  }
}

TEST_F(BottleCapsTest, OnceThePoolsHaveGrownABurstCreatesNoObjects) {
  getting->SpawnBottleCapsInCircle(40);
  getting->SpawnBottleCapsForward(Vec3(0), Vec3(0, 0, 1), 50, 40); // two at once: the pools grow
  StepSeconds(4);
  const int objects = ObjectCount();
  const int worldCaps = getting->Pooler()->Waiting()->AliveCount();
  const int uiCaps = getting->PoolerUI()->Waiting()->AliveCount();
  // More than one burst's worth of 20 shows that the overlapping bursts really made the pool grow;
  // otherwise the comparison below would prove little.
  EXPECT_GT(worldCaps, 20);

  getting->SpawnBottleCapsInCircle(80);
  int most = 0;
  // The count is taken on every frame of the 4 s, so an object created and destroyed during the
  // burst would show up as well.
  for (int f = 0; f < 240; ++f) {
    StepFrames(1);
    most = std::max(most, ObjectCount());
  }
  EXPECT_EQ(most, objects);
  EXPECT_EQ(getting->Pooler()->Waiting()->AliveCount(), worldCaps);
  EXPECT_EQ(getting->PoolerUI()->Waiting()->AliveCount(), uiCaps);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 160);
}

TEST_F(BottleCapsTest, SpentCapsJumpOneByOneToTheirTargetAndMoveNoCurrency) {
  const Vec3 gate(10, 0, 4);
  spending->SpawnParticle(gate);
  StepSeconds(0.15f);
  spending->SpawnParticle(gate);
  StepSeconds(0.1f);
  EXPECT_EQ(WorldCapsOut(), 2); // both in flight at once
  int highest = 0;
  // Adds 1 for each cap above height 3. The system stands at height 1 and the target at 0, so a
  // cap that high must be on an arc and not on a straight line.
  for (Poolable* p : GetScene().FindAll<Poolable>()) highest += p->GetTransform().Position().y > 3;
  EXPECT_GE(highest, 1);
  // The first cap is now 0.7 s old and the second 0.55 s. One of them still being out puts the
  // flight time between those two ages; 0.2 s later both are past it.
  StepSeconds(0.45f);
  EXPECT_EQ(WorldCapsOut(), 1);
  EXPECT_EQ(Haptics::Main().LastPulse(), HapticType::MediumImpact);
  StepSeconds(0.2f);
  EXPECT_EQ(WorldCapsOut(), 0);
  EXPECT_EQ(Haptics::Main().PulsesPlayed(), 2);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 0);
  EXPECT_EQ(spending->Pooler()->Waiting(), getting->Pooler()->Waiting()); // idle caps are shared
}

TEST_F(BottleCapsTest, WithoutCapTemplatesTheErrorIsNamedAndTheCapsAreStillEarned) {
  auto* bare =
      Build(R"({"name": "Bare", "components": [{"type": "BottleCapsGettingParticleSystem", "_particlesCount": 10}]})")
          ->Get<BottleCapsGettingParticleSystem>();
  // Both template fields are left out, and the error is expected twice, while the check below
  // looks for the one message that names the object and the field.
  EXPECT_EQ(log->Count(LogLevel::Error, "no pooled object has been set"), 2);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Bare' (BottleCapsGettingParticleSystem): field '_pooledParticle'"), 1);
  EXPECT_EQ(bare->Pooler(), nullptr);
  // With no cap to carry a share, the whole 35 has to be credited without a flight, here within a
  // single frame.
  bare->SpawnBottleCapsInCircle(35);
  StepFrames(1);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 35);
}

namespace {
using RefillCapsTest = DayTest;
} // namespace

TEST_F(RefillCapsTest, TheEndOfARefillFliesTheDaysCapsInAndCreditsThemAsTheyLand) {
  StartWorld();
  Build(R"({"name": "CapsGetting", "position": [88.5, 0.17, -495], "components": [
      {"type": "BottleCapsGettingParticleSystem", "_particlesCount": 20, "_pooledParticle": "pickups/BottleCap",
       "_pooledParticleUI": "pickups/BottleCapUI"}]})");
  inventory->AddItem(PikableItemsType::Scrap, 2);
  inventory->AddItem(PikableItemsType::Food, 1);
  const int before = inventory->CurrentBottleCaps();
  manager->OnRefillScavangeResultClose();
  EXPECT_EQ(inventory->CurrentBottleCaps(), before); // not at once: the caps have to fly in first
  // The resources are taken as soon as the result closes, although their payment is still in the
  // air.
  EXPECT_TRUE(inventory->GetCurrentResources().empty());
  StepSeconds(0.5f);
  EXPECT_EQ(inventory->CurrentBottleCaps(), before);
  // Makes 4 s in all, which covers the 2 s each cap needs and the staggered start of the 20 caps.
  StepSeconds(3.5f);
  EXPECT_EQ(inventory->CurrentBottleCaps(), before + 75);
}
