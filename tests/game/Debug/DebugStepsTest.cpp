/*
 * Calls debug steps on a small scene built from JSON and checks what each returned, what it
 * changed and what it logged. Steps that act on the player or the inventory look for their target
 * in the scene passed to them, so a test builds just the objects its step needs. Record steps work
 * on the PlayerData singleton and its save file, and need no scene object.
 */
#include "game/Debug/DebugSteps.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Debug/PlayerRecordFields.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using nlohmann::json;

class DebugStepsTest : public GameTest {
protected:
  SceneObject* MakePlayer() {
    return Build(R"({"name": "Player", "tag": "Player", "components": [
        {"type": "Character"}, {"type": "Health", "InitialHealth": 10, "MaximumHealth": 10}]})");
  }
};
} // namespace

TEST_F(DebugStepsTest, SettingAFieldWritesTheRecordSoThatALoadKeepsIt) {
  // Asked for first, so that a write made while the record comes into being falls before the count
  // is taken.
  PlayerData::Instance();
  const int before = WritesOf(PlayerData::SaveFile());
  ASSERT_TRUE(DebugSteps::SetRecordField("TutorialStage", 5));
  EXPECT_EQ(WritesOf(PlayerData::SaveFile()), before + 1) << "written at once, not half a second later";
  // The load reads the record back, so 5 can only survive it by having reached the file.
  GameEvent::Trigger("Load");
  EXPECT_EQ(PlayerData::Instance().TutorialStage, 5);
  EXPECT_TRUE(log->Contains("Debug step: set the player record's TutorialStage to 5"));
}

TEST_F(DebugStepsTest, FieldsAndValuesOutsideTheTableAreRefused) {
  struct Case {
    const char* field;
    json value;
    bool accepted;
  };
  // The JSON type must match the field: a number field refuses true and a flag refuses 1. Day also
  // refuses 1.5, which is not whole, and 4294967296, which is 2^32 and too large for 32 bits.
  const Case cases[] = {
      {"TutorialStage", 3, true},
      {"MusicOn", false, true},
      {"TutorialStage", true, false},
      {"MusicOn", 1, false},
      {"Day", 1.5, false},
      {"Day", 4294967296LL, false},
      {"RateUsLastTime", 0, false},
      {"UnclockedWeapons", 0, false},
      {"../Saves", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerRecordFields::Accepts(c.field, c.value), c.accepted) << c.field << " " << c.value.dump();
    EXPECT_EQ(DebugSteps::SetRecordField(c.field, c.value), c.accepted) << c.field;
  }
  // The first two rows set these values; the later refused rows for the same fields must not have
  // changed them.
  EXPECT_EQ(PlayerData::Instance().TutorialStage, 3);
  EXPECT_FALSE(PlayerData::Instance().MusicOn);
}

TEST_F(DebugStepsTest, DamageKillAndTeleportActOnThePlayer) {
  SceneObject* p = MakePlayer();
  Health* h = p->Get<Health>();
  EXPECT_TRUE(DebugSteps::DamagePlayer(GetScene(), 4));
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 6);
  EXPECT_TRUE(DebugSteps::Teleport(GetScene(), Vec3(3, 0, -4)));
  EXPECT_EQ(p->GetTransform().Position(), Vec3(3, 0, -4));
  EXPECT_TRUE(DebugSteps::KillPlayer(GetScene()));
  EXPECT_TRUE(h->Dead());
  EXPECT_EQ(log->Count(LogLevel::Info, "Debug step:"), 3);
}

// The caps end at exactly the 250 added, so the inventory must hold none after the load.
TEST_F(DebugStepsTest, CapsGoThroughTheInventory) {
  Inventory* inv = Build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})")->Get<Inventory>();
  GameEvent::Trigger("Load");
  EXPECT_TRUE(DebugSteps::AddBottleCaps(GetScene(), 250));
  EXPECT_EQ(inv->CurrentBottleCaps(), 250);
}

// No player or inventory is built here, so each of the four steps returns false and logs one
// warning.
TEST_F(DebugStepsTest, MissingTargetsAreWarnedAndSkipped) {
  EXPECT_FALSE(DebugSteps::DamagePlayer(GetScene(), 1));
  EXPECT_FALSE(DebugSteps::KillPlayer(GetScene()));
  EXPECT_FALSE(DebugSteps::Teleport(GetScene(), Vec3(0)));
  EXPECT_FALSE(DebugSteps::AddBottleCaps(GetScene(), 1));
  EXPECT_EQ(log->Count(LogLevel::Warning, "skipped"), 4);
}

TEST_F(DebugStepsTest, RaisedEventsReachListeners) {
  struct Listener : EventListener<GameEvent> {
    std::string last;
    void OnEvent(const GameEvent& e) override { last = e.EventName; }
  } listener;
  EventBus<GameEvent>::Add(&listener);
  DebugSteps::RaiseEvent("RefillOffer");
  // The bus was given a pointer to a local object, which has to come off before the function ends.
  EventBus<GameEvent>::Remove(&listener);
  EXPECT_EQ(listener.last, "RefillOffer");
}
