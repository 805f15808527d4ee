/*
 * Checks that events on the bus keep their value when a listener raises another event in the
 * middle of a delivery. Delivery is synchronous: a nested event reaches all the recorders before
 * the outer one goes on to the next. The recorders write down what they read, so the order of
 * their lists shows the nesting.
 */
#include "game/Base/GameEvent.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Joins the bus on construction and leaves it on destruction, so the bus keeps no pointer to a
// recorder that went out of scope.
struct Recorder : EventListener<GameEvent> {
  std::vector<std::string> seen;
  std::string raiseOn, raise;
  Recorder() { EventBus<GameEvent>::Add(this); }
  ~Recorder() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override {
    seen.emplace_back(e.EventName);
    // raise must differ from raiseOn, or the nested event would trigger itself without end.
    if (e.EventName == raiseOn) GameEvent::Trigger(raise);
  }
};

struct SlotRecorder : EventListener<WeaponInventoryEvent> {
  std::vector<WeaponInventoryEventType> seen;
  SlotRecorder() { EventBus<WeaponInventoryEvent>::Add(this); }
  ~SlotRecorder() override { EventBus<WeaponInventoryEvent>::Remove(this); }
  void OnEvent(const WeaponInventoryEvent& e) override {
    seen.push_back(e.InventoryEventType);
    // Activate does not meet this condition, so the nesting ends after one level.
    if (e.InventoryEventType == WeaponInventoryEventType::WeaponEquippedInInventory)
      WeaponInventoryEvent::Trigger(WeaponInventoryEventType::Activate, nullptr);
  }
};

using GameEventTest = GameTest;
} // namespace

TEST_F(GameEventTest, AnEventRaisedDuringDeliveryDoesNotChangeWhatLaterListenersRead) {
  // Construction order is delivery order here: first must hear "Load" before second does.
  Recorder first, second;
  first.raiseOn = "Load";
  first.raise = "Save";
  GameEvent::Trigger("Load");
  // The second listener still reads "Load" after the first raised "Save" from inside it.
  EXPECT_EQ(second.seen, (std::vector<std::string>{"Save", "Load"}));
  // The raising listener hears its own nested event too, after recording the outer one.
  EXPECT_EQ(first.seen, (std::vector<std::string>{"Load", "Save"}));
}

TEST_F(GameEventTest, TypedEventsKeepTheirValueAcrossNestedRaises) {
  SlotRecorder a, b;
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::WeaponEquippedInInventory, nullptr);
  using T = WeaponInventoryEventType;
  // b gets a's nested Activate first, then still reads the outer event's type, then its own Activate.
  EXPECT_EQ(b.seen, (std::vector<T>{T::Activate, T::WeaponEquippedInInventory, T::Activate}));
}

TEST_F(GameEventTest, AnUnknownNameIsDeliveredAndIgnored) {
  Recorder r;
  GameEvent::Trigger("NoSuchEvent");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"NoSuchEvent"}));
  // A name nobody handles must not cause a log line either.
  EXPECT_TRUE(log->lines.empty());
}
