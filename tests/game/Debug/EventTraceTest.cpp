/*
 * Starts a trace of the event buses and compares what it reports with the events triggered. The
 * fixture's callback appends each report to a list as a type name and a JSON object of fields, in
 * order of arrival, and the tests read that list. The trace is started after the base set-up and
 * stopped before the base tear-down, so the callback never outlives the list it writes to.
 */
#include "game/Debug/EventTrace.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "framework/events/CharacterEvents.h"
#include "framework/events/TimeScaleEvent.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Managers/InGameEventsManagerEvent.h"
#include "game/Players/PlayerDataEvent.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using nlohmann::json;

class EventTraceTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    EventTrace::Start([this](std::string_view type, const json& fields) { seen.push_back({std::string(type), fields}); });
  }
  void TearDown() override {
    // Runs a second time after the test that stops the trace itself, so Stop must accept being
    // called with no trace active.
    EventTrace::Stop();
    GameTest::TearDown();
  }
  std::vector<std::pair<std::string, json>> seen;
};
} // namespace

TEST_F(EventTraceTest, EachEventTypeArrivesWithItsNameAndFields) {
  GameEvent::Trigger("Refill");
  ResourcesInventoryEvent::Trigger(ResourcesInventoryEventType::BottleCapsChanged);
  PlayerDataEvent::Trigger(PlayerDataEventType::WeaponLevelBought);
  InGameEventsManagerEvent::Trigger(InGameEventsManagerEventType::InGameEventCompleted, 7);
  // The event is built from six values but four are expected in the report: the false and the 0
  // after the duration are left out.
  EventBus<TimeScaleEvent>::Trigger(TimeScaleEvent{TimeScaleMethod::For, 0, 0, false, 0, true});

  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].first, "GameEvent");
  EXPECT_EQ(seen[0].second, (json{{"EventName", "Refill"}}));
  EXPECT_EQ(seen[1].second, (json{{"InventoryEventType", "BottleCapsChanged"}}));
  EXPECT_EQ(seen[2].second, (json{{"EventType", "WeaponLevelBought"}}));
  EXPECT_EQ(seen[3].first, "InGameEventsManagerEvent");
  EXPECT_EQ(seen[3].second, (json{{"EventType", "InGameEventCompleted"}, {"EventId", 7}}));
  EXPECT_EQ(seen[4].first, "TimeScaleEvent");
  EXPECT_EQ(seen[4].second, (json{{"Method", "For"}, {"TimeScale", 0.0}, {"Duration", 0.0}, {"Infinite", true}}));
}

TEST_F(EventTraceTest, PointersBecomeObjectPathsAndFloatsAreRounded) {
  SceneObject* zombie = Build(R"({"name": "Horde", "children": [{"name": "Zombie", "components": [
      {"type": "Character", "CharacterType": 1}, {"type": "Health", "InitialHealth": 10, "MaximumHealth": 10}]}]})");
  SceneObject* z = zombie->FindPath("Zombie");
  // Four decimals are kept: 1.23456789 becomes 1.2346, and the health left, 10 - 1.23456789 =
  // 8.76543211, becomes 8.7654.
  z->Get<Health>()->Damage(1.23456789f, nullptr);

  ASSERT_FALSE(seen.empty());
  const json& hit = seen.front().second;
  EXPECT_EQ(seen.front().first, "HealthChangeEvent");
  // The path starts at the root object, so equally named children of different parents stay apart.
  EXPECT_EQ(hit["health"], "Horde/Zombie");
  EXPECT_DOUBLE_EQ(hit["amount"].get<double>(), 1.2346);
  EXPECT_DOUBLE_EQ(hit["current"].get<double>(), 8.7654);
  EXPECT_TRUE(hit["instigator"].is_null());
  EXPECT_EQ(seen.front().second.dump().find("0x"), std::string::npos) << "no addresses";

  seen.clear();
  z->Get<Health>()->Kill(nullptr);
  // Found by name and not by index, since a kill can raise other events before the death.
  auto death = std::find_if(seen.begin(), seen.end(), [](auto& s) { return s.first == "CharacterDeathEvent"; });
  ASSERT_NE(death, seen.end());
  EXPECT_EQ(death->second, (json{{"character", "Horde/Zombie"}, {"isPlayer", false}, {"killer", nullptr}}));
}

TEST_F(EventTraceTest, StopEndsTheWatchAndTheBusKeepsWorking) {
  EventTrace::Stop();
  EXPECT_FALSE(EventTrace::Active());
  struct Listener : EventListener<GameEvent> {
    int heard = 0;
    void OnEvent(const GameEvent&) override { ++heard; }
  } listener;
  // A listener of the test's own shows that stopping ends the trace alone: it hears the event once
  // while the trace's list stays empty.
  EventBus<GameEvent>::Add(&listener);
  GameEvent::Trigger("Save");
  EventBus<GameEvent>::Remove(&listener);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(listener.heard, 1);
}
