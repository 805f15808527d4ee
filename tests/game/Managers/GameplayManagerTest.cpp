/*
 * Drives a game day from StartGame through refills, deaths, pauses and screens, first in scenes of
 * a few objects and then in the camp world of DayTest. The camp tests begin with StartWorld, act
 * through `manager`, and let StepSeconds carry the waits, so timings are in game time. They also
 * read and set the shared PlayerData record directly, which is how a tutorial stage or a day is
 * arranged. Results are read back from raised events, visible views, the live camera and recorded
 * analytics.
 */
#include "game/Managers/GameplayManager.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Listens from construction to destruction, so it must be declared before the action whose events
// it should record. Removing itself in the destructor keeps the bus from holding a pointer to a
// dead local.
struct Names : EventListener<GameEvent> {
  std::vector<std::string> seen;
  Names() { EventBus<GameEvent>::Add(this); }
  ~Names() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override { seen.emplace_back(e.EventName); }
};
using GameplayManagerTest = GameTest;
} // namespace

TEST_F(GameplayManagerTest, StartGameRaisesLoadWhileThePlayerIsOff) {
  SceneObject* player = Build(R"({"name": "Player", "tag": "Player", "components": [{"type": "Character"}]})");
  Build(R"({"name": "GM", "components": [{"type": "GameplayManager"}]})");
  // The player is off only for part of StartGame and back on when it returns, so its state has to
  // be sampled inside the "Load" callback. This listener does not register itself: the test adds
  // it by hand and must remove it before it leaves scope.
  struct Probe : EventListener<GameEvent> {
    SceneObject* player;
    std::vector<bool> activeAtLoad;
    void OnEvent(const GameEvent& e) override {
      if (e.EventName == "Load") activeAtLoad.push_back(player->ActiveSelf());
    }
  } probe;
  probe.player = player;
  EventBus<GameEvent>::Add(&probe);
  GameplayManager::Instance()->StartGame();
  EventBus<GameEvent>::Remove(&probe);
  // One element means "Load" was raised exactly once; a second raise would add another entry and
  // fail the comparison.
  EXPECT_EQ(probe.activeAtLoad, std::vector<bool>{false});
  EXPECT_TRUE(player->ActiveSelf());
}

TEST_F(GameplayManagerTest, WithoutAPlayerTheGameStillLoadsAndSaysWhy) {
  Build(R"({"name": "GM", "components": [{"type": "GameplayManager"}]})");
  Names names;
  GameplayManager::Instance()->StartGame();
  EXPECT_EQ(names.seen, std::vector<std::string>{"Load"});
  // The quotes belong to the searched text, so the one error has to name the player in quotes.
  EXPECT_EQ(log->Count(LogLevel::Error, "\"Player\""), 1);
}

TEST_F(GameplayManagerTest, ResetSavesRaisesTheNamedEvent) {
  Names names;
  // Called on the class, with no manager built by this test: raising the event needs no instance.
  GameplayManager::ResetSaves();
  EXPECT_EQ(names.seen, std::vector<std::string>{"ResetSaves"});
}

// ---- The day loop, in the small camp world ----

#include "DayFixture.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/health/Health.h"
#include "game/Characters/CharacterDoSomething.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/Loot/LootMultiTable.h"
#include "game/Managers/CameraManager.h"
#include "game/Players/PlayerData.h"

namespace {
using DayFlowTest = DayTest;

// Returns the quantity of the first record of that type, or 0 when there is none, so a resource
// that was never held and one that was used up look the same to the caller.
int Quantity(Inventory& inv, PikableItemsType type) {
  for (auto& r : inv.GetCurrentResources())
    if (r->ItemType == type) return r->Quantity;
  return 0;
}

// Looks a parameter up by name, so its place in the event does not matter. T must be the exact
// type stored, because std::get throws on another alternative: a value sent as int cannot be read
// as bool. A missing key marks the test as failed and returns T{}, for example 0 for int, so the
// remaining checks still run.
template <class T> T Param(const CaptureAnalyticsSink::Event& e, const std::string& key) {
  for (auto& [k, v] : e.params)
    if (k == key) return std::get<T>(v);
  ADD_FAILURE() << "no parameter " << key;
  return T{};
}
} // namespace

TEST_F(DayFlowTest, CanRefillFollowsTheTutorialStageAndTheTimer) {
  StartWorld();
  struct Case {
    int stage;
    bool timerDone;
    bool expected;
  };
  // Leaving the camp once and waiting 31 s makes the timer allow it after the tutorial.
  MovePlayerTo(OutsideCamp);
  StepSeconds(31);
  // The timer is already satisfied for all six rows, so the stage alone decides: 2 and 5 allow a
  // refill, while 0, 1, 3 and 4 refuse it. Asking does not use the timer up, since stage 5 still
  // gets a yes after five earlier questions.
  for (Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, true}, Case{3, true, false},
                 Case{4, true, false}, Case{5, true, true}}) {
    PlayerData::Instance().TutorialStage = c.stage;
    EXPECT_EQ(manager->CanRefill(), c.expected) << "stage " << c.stage;
  }
  // Stage 2 allows it also while the offer is up; after the tutorial the offer shows once.
  manager->ShowRefillOffer();
  PlayerData::Instance().TutorialStage = 2;
  EXPECT_TRUE(manager->CanRefill());
  FinishTutorial();
  EXPECT_FALSE(manager->CanRefill());
}

TEST_F(DayFlowTest, AfterTheTutorialTheOfferNeedsACampExitAnd30Seconds) {
  StartWorld();
  FinishTutorial();
  // 40 s is longer than the 30 s wait, so only the missing camp exit can explain the refusal.
  StepSeconds(40);
  EXPECT_FALSE(manager->CanRefill()) << "never left a camp";
  MovePlayerTo(OutsideCamp);
  // Taken right after the exit, so that the later wait can be measured from it however much game
  // time the moves in between use.
  const double left = Time::GameTime();
  StepSeconds(29.5f);
  EXPECT_FALSE(manager->CanRefill());
  // Walking back in and out again does not restart a running timer.
  MovePlayerTo(InCampOutsideAreas);
  EXPECT_TRUE(manager->PlayerInCamp());
  MovePlayerTo(OutsideCamp);
  EXPECT_FALSE(manager->PlayerInCamp());
  // Steps just the remainder up to 30.2 s after the first exit. About 29.5 s have passed by now,
  // so roughly 0.7 s is left; had the second exit restarted the timer, the answer would still be
  // no.
  StepSeconds(static_cast<float>(left + 30.2 - Time::GameTime()));
  EXPECT_TRUE(manager->CanRefill());
  EXPECT_EQ(PlayerData::Instance().LastCampId, 1);
  EXPECT_EQ(manager->GetNearestCamp(), GetScene().Find("Camp/EventPoint"));

  // Once refilled, nothing until the player leaves a camp again, even though the refill itself
  // switches the character off and on inside the camp.
  MovePlayerTo(InCampOutsideAreas);
  manager->Refill();
  // Outlasts the whole routine, which raises "RefillEnd" 3.65 s after its start. The same 3.8 s is
  // used for that purpose in the tests below.
  StepSeconds(3.8f);
  EXPECT_FALSE(manager->Refilling());
  EXPECT_TRUE(manager->PlayerInCamp());
  StepSeconds(40);
  EXPECT_FALSE(manager->CanRefill());
}

TEST_F(DayFlowTest, TheRefillRoutineRunsItsStepsInOrderOnGameTime) {
  StartWorld();
  FinishTutorial();
  inventory->AddItem(PikableItemsType::Scrap, 2);
  inventory->AddItem(PikableItemsType::Food, 1);
  PlayerData::Instance().KillsCountPerDay = 4;
  // Caps and file writes are compared with their values before the refill, so the test does not
  // depend on what starting the world gave or saved.
  const int capsBefore = inventory->CurrentBottleCaps();
  const int writesBefore = WritesOf("PlayerData.playerData");
  manager->ShowRefillOffer();
  EXPECT_TRUE(Shown("Results"));
  EXPECT_EQ(LiveCamera(), Camera("RefillOffer"));
  // TimeOf and IndexOf report the first event of a name, so earlier entries must go before the
  // refill is timed.
  names.seen.clear();

  const double start = Time::GameTime();
  manager->Refill();
  // Checked before any time is stepped, so Refill itself has to advance the day, not a later step
  // of the routine.
  EXPECT_EQ(PlayerData::Instance().Day, 2) << "the day advances at the start";
  EXPECT_TRUE(Shown("Fade"));
  StepSeconds(0.6f);
  // A save request is written half a second later, so 0.6 s is enough for it. The new day is thus
  // on disk while the routine is still running.
  EXPECT_EQ(WritesOf("PlayerData.playerData"), writesBefore + 1);
  EXPECT_EQ(nlohmann::json::parse(ReadSave("PlayerData.playerData"), nullptr, false).value("Day", 0), 2);
  EXPECT_EQ(LiveCamera(), Camera("Refilling"));

  StepSeconds(3.2f);
  // An event fires on the first frame that reaches its time, so it may come up to one frame, 1/60
  // s, late. The tiny extra absorbs rounding.
  const double frame = 1.0 / 60 + 1e-6;
  EXPECT_NEAR(names.TimeOf("Refill") - start, 1.15, frame);
  EXPECT_NEAR(names.TimeOf("RefillEnd") - start, 3.65, frame);
  EXPECT_LT(names.IndexOf("Refill"), names.IndexOf("RefillEnd"));
  EXPECT_FALSE(Shown("Fade"));
  EXPECT_FALSE(Shown("Results"));
  EXPECT_TRUE(Shown("Quests"));
  EXPECT_TRUE(Shown("Equipped"));
  EXPECT_TRUE(Shown("Caps"));
  EXPECT_TRUE(Shown("Resources"));
  EXPECT_EQ(LiveCamera(), Camera("Gameplay"));

  // Two scrap and one food bring 75 caps. The death test below gets the same 75 from one scrap and
  // two food, which fits 25 caps for each piece.
  EXPECT_EQ(inventory->CurrentBottleCaps(), capsBefore + 75);
  EXPECT_TRUE(inventory->GetCurrentResources().empty());
  auto refills = analytics->Named("player_refill");
  ASSERT_EQ(refills.size(), 1u);
  EXPECT_EQ(Param<int>(refills[0], "day"), 2);
  EXPECT_EQ(Param<int>(refills[0], "kills_count"), 4);
  EXPECT_EQ(Param<int>(refills[0], "money"), 75);
  EXPECT_FALSE(Param<bool>(refills[0], "on_death"));
  // The event above reported 4 kills and the counter is now 0, so the count must be read for
  // analytics before it is cleared.
  EXPECT_EQ(PlayerData::Instance().KillsCountPerDay, 0);
  EXPECT_FALSE(player->Get<CharacterDoSomething>()->DoingSomething());
  EXPECT_FALSE(player->Get<FacingAbility>()->ForcedRotation);
}

TEST_F(DayFlowTest, TheCharacterComesBackAtTheRefillPointFacingTheCamera) {
  StartWorld();
  // The player starts at the refill point, so it is moved away first; otherwise the position check
  // below could pass without any move.
  MovePlayerTo(OutsideCamp);
  manager->Refill();
  // 0.65 s falls in the short gap after the 0.5 s fade wait in which the character is off. The
  // next 0.2 s, up to 0.85 s, brings it back.
  StepSeconds(0.5f + 0.05f + 0.1f);
  EXPECT_FALSE(player->Object().ActiveSelf()) << "off while it is moved";
  StepSeconds(0.2f);
  ASSERT_TRUE(player->Object().ActiveSelf());
  EXPECT_NEAR(glm::distance(player->GetTransform().Position(), GameplayManager::RefillPoint), 0, 1e-3);
  auto* facing = player->Get<FacingAbility>();
  EXPECT_TRUE(player->Get<CharacterDoSomething>()->DoingSomething());
  EXPECT_TRUE(facing->ForcedRotation);
  Vec3 toCamera = CameraManager::Instance()->GetDirectionToSeeInCamera(GameplayManager::RefillPoint);
  // Only the direction over the ground is compared. A height difference to the camera would tilt
  // the vector and lower the dot product; 0.999 allows about 2.6 degrees.
  toCamera.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(facing->ForcedRotationDirection), glm::normalize(toCamera)), 0.999f);
  EXPECT_EQ(player->Object().FindChild("Reach")->ActiveSelf(), false) << "character UI hidden while it stands up";
  StepSeconds(3);
  EXPECT_TRUE(player->Object().FindChild("Reach")->ActiveSelf());
}

TEST_F(DayFlowTest, ADeathHalvesTheResourcesAndTheNextRefillIsNotADeath) {
  StartWorld();
  // Odd amounts show the rounding: 3 becomes 1 and 5 becomes 2. A second halving would leave 0 and
  // 1, which is how the repeated confirm would show up.
  inventory->AddItem(PikableItemsType::Scrap, 3);
  inventory->AddItem(PikableItemsType::Food, 5);
  const int capsBefore = inventory->CurrentBottleCaps();
  // No time is stepped before the checks, so the death screen, the hidden HUD, the camera and the
  // analytics event must all follow within this call.
  player->CharacterHealth()->Kill();
  EXPECT_TRUE(Shown("Death"));
  EXPECT_FALSE(Shown("Quests") || Shown("Equipped") || Shown("Caps") || Shown("Resources"));
  EXPECT_EQ(LiveCamera(), Camera("Death"));
  ASSERT_EQ(analytics->Named("player_death").size(), 1u);
  EXPECT_EQ(Param<int>(analytics->Named("player_death")[0], "day"), 1);

  StepSeconds(1);
  manager->OnDeathConfirm();
  manager->OnDeathConfirm(); // a second tap must not halve again
  EXPECT_EQ(Quantity(*inventory, PikableItemsType::Scrap), 1);
  EXPECT_EQ(Quantity(*inventory, PikableItemsType::Food), 2);
  // The confirm has started the refill routine: when it ends the player is alive again, day 2 has
  // begun and the halved resources are sold, (1 + 2) * 25 = 75 caps.
  StepSeconds(3.8f);
  EXPECT_EQ(inventory->CurrentBottleCaps(), capsBefore + 75);
  EXPECT_TRUE(player->CharacterHealth()->Alive());
  EXPECT_TRUE(player->Object().ActiveSelf());
  EXPECT_EQ(PlayerData::Instance().Day, 2);

  // An ordinary refill straight after the death one, with nothing left to sell. Its event must
  // carry day 3, money 0 and on_death false, so the death mark may not outlive the refill it
  // caused.
  manager->Refill();
  StepSeconds(3.8f);
  auto refills = analytics->Named("player_refill");
  ASSERT_EQ(refills.size(), 2u);
  EXPECT_EQ(Param<int>(refills[0], "money"), 75);
  EXPECT_TRUE(Param<bool>(refills[0], "on_death"));
  EXPECT_EQ(Param<int>(refills[1], "day"), 3);
  EXPECT_EQ(Param<int>(refills[1], "money"), 0);
  EXPECT_FALSE(Param<bool>(refills[1], "on_death"));
}

// A save may hold the largest values a field takes; a refill stops at them instead of wrapping.
TEST_F(DayFlowTest, ARefillAtTheLargestDayAndAmountsSaturates) {
  StartWorld();
  FinishTutorial();
  constexpr int Max = std::numeric_limits<int32_t>::max();
  // Day + 1 would overflow a signed 32-bit int, and so would the price of either resource and the
  // sum of both. Each result has to stay at 2147483647, in the record, the inventory and the event
  // alike.
  PlayerData::Instance().Day = Max;
  inventory->AddItem(PikableItemsType::Scrap, Max);
  inventory->AddItem(PikableItemsType::Food, Max);
  manager->Refill();
  StepSeconds(3.8f);
  EXPECT_EQ(PlayerData::Instance().Day, Max);
  EXPECT_EQ(inventory->CurrentBottleCaps(), Max);
  auto refills = analytics->Named("player_refill");
  ASSERT_EQ(refills.size(), 1u);
  EXPECT_EQ(Param<int>(refills[0], "day"), Max);
  EXPECT_EQ(Param<int>(refills[0], "money"), Max);
}

TEST_F(DayFlowTest, PausingStopsEveryWaitOfTheSequence) {
  StartWorld();
  manager->Refill();
  // Stops 0.3 s into the first wait of 0.5 s, so the pause catches the routine in the middle of a
  // wait.
  StepSeconds(0.3f);
  manager->Pause();
  EXPECT_TRUE(manager->Paused());
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(names.Count("Pause"), 1);
  // 600 frames are 10 s at 60 frames a second, far longer than the whole routine, yet game time
  // stands still at scale 0.
  StepFrames(600);
  EXPECT_EQ(names.Count("Refill"), 0);
  EXPECT_TRUE(player->Object().ActiveSelf()) << "the 0.5 s fade wait has not ended";
  manager->UnPause();
  EXPECT_FALSE(manager->Paused());
  EXPECT_EQ(names.Count("UnPause"), 1);
  // Together with the 0.3 s before the pause this makes 3.8 s, so the routine goes on from where
  // it stopped instead of starting over.
  StepSeconds(3.5f);
  EXPECT_EQ(names.Count("RefillEnd"), 1);

  // Already frozen by someone else: "Pause" still goes out, the flag and the scale stay theirs.
  Time::SetScale(0);
  manager->Pause();
  EXPECT_FALSE(manager->Paused());
  EXPECT_EQ(names.Count("Pause"), 2);
}

TEST_F(DayFlowTest, EnemyDeathsCountAsKillsAndOtherDeathsDoNot) {
  StartWorld();
  SceneObject* zombie = Build(R"({"name": "Zombie", "components": [{"type": "Character", "CharacterType": 1},
                                  {"type": "Health"}]})");
  // The crate has Health but no Character. Both deaths reach the manager's world, but only the
  // zombie's may raise the counter, and neither may bring up the player's death screen.
  SceneObject* crate = Build(R"({"name": "Crate", "components": [{"type": "Health"}]})");
  StepFrames(1);
  zombie->Get<Health>()->Kill();
  crate->Get<Health>()->Kill();
  EXPECT_EQ(PlayerData::Instance().KillsCountPerDay, 1);
  EXPECT_FALSE(Shown("Death"));
}

TEST_F(DayFlowTest, WorkbenchAndSettingsScreensComeAndGo) {
  StartWorld();
  manager->ShowWorkbenchUi();
  EXPECT_TRUE(Shown("Workbench"));
  EXPECT_TRUE(player->Get<CharacterDoSomething>()->DoingSomething());
  manager->HideWorkbenchUi();
  EXPECT_FALSE(Shown("Workbench"));
  EXPECT_FALSE(player->Get<CharacterDoSomething>()->DoingSomething());
  EXPECT_LT(names.IndexOf("WorkbenchActivate"), names.IndexOf("WorkbenchDeActivate"));

  EXPECT_TRUE(Shown("SettingsButton"));
  manager->ShowSettings();
  EXPECT_TRUE(Shown("Settings"));
  EXPECT_FALSE(Shown("SettingsButton"));
  // Opening the settings freezes game time and closing them restores scale 1, so the two calls
  // have to be paired.
  EXPECT_EQ(Time::Scale(), 0);
  manager->HideSettings();
  EXPECT_FALSE(Shown("Settings"));
  EXPECT_TRUE(Shown("SettingsButton"));
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(DayFlowTest, SharedAnswers) {
  StartWorld();
  EXPECT_EQ(manager->GetBottleCapsForSafe(), 100);
  ASSERT_NE(manager->GetLootTable(), nullptr);
  EXPECT_FALSE(manager->GetLootTable()->Tables.empty());
  EXPECT_EQ(manager->GetCurrentResourcesToBottleCapsCount(), 0);
  // A new player has the eagle pistol at level 1; upgrades raise the answer, melee weapons never count.
  // Asking makes the light gun's level record, so that the save file holds it.
  EXPECT_EQ(manager->GetMaxPlayersLightGunLevel(), 1);
  ASSERT_EQ(PlayerData::Instance().WeaponsLevels.size(), 1u);
  EXPECT_EQ(PlayerData::Instance().WeaponsLevels[0].WeaponId, "Pistol_Eagle");
  EXPECT_EQ(PlayerData::Instance().WeaponsLevels[0].Level, 1);
  PlayerData::Instance().UpgradeWeapon("Pistol_Eagle");
  PlayerData::Instance().UpgradeWeapon("Club");
  PlayerData::Instance().UpgradeWeapon("Club");
  PlayerData::Instance().UpgradeWeapon("Club");
  // Three upgrades put the club at level 4, yet the answer is the pistol's 2, raised once from 1.
  EXPECT_EQ(manager->GetMaxPlayersLightGunLevel(), 2);
  // The pistol's level 2 record is still there, but the weapon is no longer unlocked, so the
  // answer falls back to 1.
  PlayerData::Instance().UnclockedWeapons = {"Club"};
  EXPECT_EQ(manager->GetMaxPlayersLightGunLevel(), 1);
}
