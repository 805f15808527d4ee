/*
 * Plays the demo map headless through the app's own wiring and checks what the player would see
 * and what lands in the save. The day fixture loads the map, steps it in fixed 60 Hz frames, and
 * drives it by teleporting the character and feeding SDL events into the input path. Tests then
 * read the result from scene objects found by path, from the player data or from the save file.
 * Time passes only when a test asks for frames, so each wait is part of the scenario. The last
 * test instead starts the whole app from arguments and pauses it from a stop condition.
 */
#include "app/FrameLoop.h"
#include "app/RunFromArgs.h"
#include "app/RunWiring.h"
#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "game/Base/SingletonBase.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Levels/ProgressGate.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/EquippedItemSlotUI.h"
#include "game/UI/TextProcessor.h"
#include "game/UI/UIViewWrapper.h"
#include "game/UI/WorkBenchItemUI.h"
#include "game/UI/WorkbenchUI.h"
#include "game/UI/WorldLabel.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <fstream>
#include <memory>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
/// The demo map as the app runs it headless, played through one day and one death.
class OutskirtsDayTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Other runs of the app in this program ended with a quit, which managers remember.
    SingletonBase::ResetQuittingForTests();
    // Player data, input and screen are shared by the whole program, so they are reset before the
    // wiring and the map are made and can read them.
    PlayerData::ResetForTests();
    Input::Reset();
    Screen::Reset();
    wiring = std::make_unique<RunWiring>();
    ASSERT_TRUE(Templates::LoadScene("outskirts"));
    Seconds(0.5f); // the start-up wait, then the game starts
    player = GetScene().FindByTag("Player");
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests use the
    // player unchecked.
    ASSERT_NE(player, nullptr);
    canvas = GetScene().FindFirst<UiCanvas>();
    manager = GameplayManager::Instance();
  }
  // The world is torn down while the wiring still exists. Player data is cleared last, so that
  // nothing written to it during the teardown reaches the next test.
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
    wiring.reset();
    PlayerData::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) wiring->Step(*world, 1.0f / 60.0f);
  }
  // Rounds to the nearest frame, since a float product a hair under a whole number would otherwise
  // lose one: 0.5 s gives 30.5, cut to 30 frames, and 31 s gives 1860.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The extra frames let the map react to the new place before the caller looks at it.
  void Teleport(const Vec3& p) {
    player->Get<MotionController>()->Teleport(p);
    Frames(3);
  }
  // A path that finds nothing, or an object without a view wrapper, counts as not shown, so a
  // negative check does not prove that the object exists.
  bool Shown(const std::string& path) {
    SceneObject* o = GetScene().Find(path);
    return o && o->Get<UIViewWrapper>() && o->Get<UIViewWrapper>()->IsShown() && o->ActiveSelf();
  }
  /// Taps the middle of a button the way a mouse would, through the app's pointer path.
  void Tap(const std::string& buttonPath) {
    // Laid out first, so that the rectangle read below is current.
    canvas->Layout();
    SceneObject* b = GetScene().Find(buttonPath);
    // Leaves only this helper: the calling test goes on with the failure recorded.
    ASSERT_NE(b, nullptr) << buttonPath;
    // The fixture's canvas does the conversion even for buttons under ScreensUI, so both canvases
    // must map to the screen alike for the tap to land.
    const Vec2 pixel = canvas->CanvasToScreen(b->Get<UiRect>()->Rect().Center());
    // Press and release get a frame each, so the UI handles the button going down before it comes
    // up.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(pixel.x);
      e.button.y = static_cast<int>(pixel.y);
      Input::HandleEvent(e);
      Frames(1);
    }
  }
  /// A player past the tutorial, as the stations and gates hear of a completed stage.
  void FinishTutorial() {
    // Set before the event goes out, so that a listener reading the stage in its handler already
    // finds 5.
    PlayerData::Instance().TutorialStage = 5;
    GameEvent::Trigger("TutorialStageCompleted");
    Frames(1);
  }
  // Reads the file rather than the data in memory, which proves that a save was written. Parsing
  // is told not to throw, so a missing or broken file gives 0 and fails the caller's comparison.
  int SavedDay() {
    std::ifstream in(dataDir / "Saves" / "PlayerData.playerData");
    auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() ? j.value("Day", 0) : 0;
  }
  /// A real frame, off-screen; also kept in $SCRAPDAYS_TEST_SHOTS when that is set.
  void Shot(const std::string& name) {
    const std::string file = (dataDir / (name + ".png")).string();
    EXPECT_TRUE(WriteScreenshot(*world, file));
    EXPECT_TRUE(std::filesystem::exists(file));
    // The directory must exist already, because the copy creates none and throws on failure. Shots
    // of an earlier run are overwritten.
    if (const char* dir = std::getenv("SCRAPDAYS_TEST_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(dir) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
  }

  static inline const Vec3 Street{88.5f, 0.17f, -470.0f};
  static inline const Vec3 InRefillArea{96.0f, 0.17f, -497.0f};
  std::unique_ptr<RunWiring> wiring;
  // Borrowed from the loaded scene and valid only until TearDown. SetUp checks the player alone
  // for null.
  SceneObject* player = nullptr;
  UiCanvas* canvas = nullptr;
  GameplayManager* manager = nullptr;
};
} // namespace

TEST_F(OutskirtsDayTest, TheMapStartsCleanWithTheHudUp) {
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
  EXPECT_TRUE(Shown("UI/Hud/BottleCaps"));
  EXPECT_TRUE(Shown("UI/Hud/Resources"));
  EXPECT_FALSE(Shown("ScreensUI/Screens/Cheats"));
  EXPECT_NEAR(glm::distance(player->GetTransform().Position(), GameplayManager::RefillPoint), 0, 0.3);
  EXPECT_EQ(PlayerData::Instance().Day, 1);
}

TEST_F(OutskirtsDayTest, ADayEndsAtTheCampAndTheNextDayIsSaved) {
  PlayerData::Instance().TutorialStage = 5;
  GetScene().FindFirst<Inventory>()->AddItem(PikableItemsType::Scrap, 4);
  Teleport(Street);
  Seconds(31);
  EXPECT_TRUE(GetScene().Find("MainCamp/RefillArea/RefillMark")->ActiveSelf());
  Teleport(InRefillArea);
  Seconds(0.5f);
  ASSERT_TRUE(Shown("ScreensUI/Screens/RefillResults"));
  EXPECT_FALSE(Shown("UI/Hud/BottleCaps"));
  Shot("results");

  // The street's loot may have been gathered on the way: every carried unit brings 25 caps.
  const int caps = manager->GetCurrentResourcesToBottleCapsCount();
  // The four scrap added above give the floor of 4 x 25 = 100.
  EXPECT_GE(caps, 100);
  Tap("ScreensUI/Screens/RefillResults/Continue");
  EXPECT_TRUE(manager->Refilling());
  Seconds(4);
  EXPECT_FALSE(manager->Refilling());
  EXPECT_EQ(SavedDay(), 2);
  // The caps burst out around the camp and are credited as they reach the counter.
  Seconds(6);
  // Exact equality needs every cap to have arrived, hence the long wait, and a purse that started
  // the day at 0.
  EXPECT_EQ(GetScene().FindFirst<Inventory>()->CurrentBottleCaps(), caps);
  EXPECT_FALSE(Shown("ScreensUI/Screens/RefillResults"));
  EXPECT_TRUE(Shown("UI/Hud/BottleCaps"));
  EXPECT_NEAR(glm::distance(player->GetTransform().Position(), GameplayManager::RefillPoint), 0, 0.3);
  Shot("next_day");
}

TEST_F(OutskirtsDayTest, RunningDownHealthShowsTheDeathScreenAndWakesAtTheCamp) {
  GetScene().FindFirst<Inventory>()->AddItem(PikableItemsType::Food, 5);
  Teleport(Street);
  Health* health = player->Get<Health>();
  // Hits of 15 every six frames make 150 damage a second. Death is the only way out of the loop,
  // so the damage has to outrun any healing.
  while (health->Alive()) {
    health->Damage(15, nullptr);
    Frames(6);
  }
  Seconds(1);
  ASSERT_TRUE(Shown("ScreensUI/Screens/Death"));
  Shot("death");
  Tap("ScreensUI/Screens/Death/Continue");
  Seconds(4);
  EXPECT_TRUE(health->Alive());
  EXPECT_EQ(health->CurrentHealth(), health->MaximumHealth);
  EXPECT_EQ(SavedDay(), 2);
  Seconds(6);
  // Five food at 25 caps each would bring 125 after a normal day; 50 is the worth of two units, so
  // dying costs part of what was carried.
  EXPECT_EQ(GetScene().FindFirst<Inventory>()->CurrentBottleCaps(), 50);
  EXPECT_NEAR(glm::distance(player->GetTransform().Position(), GameplayManager::RefillPoint), 0, 0.3);
  EXPECT_FALSE(Shown("ScreensUI/Screens/Death"));
}

TEST_F(OutskirtsDayTest, TheFirearmSlotOfTheHudTakesATapOverTheJoystickZone) {
  Teleport(Street);
  auto* weapons = player->Get<WeaponInventory>();
  SceneObject* melee = GetScene().Find("UI/Hud/EquippedWeapons/MeleeSlot");
  SceneObject* firearm = GetScene().Find("UI/Hud/EquippedWeapons/FirearmSlot");
  ASSERT_TRUE(melee && firearm);
  ASSERT_TRUE(Shown("UI/Hud/EquippedWeapons"));
  EXPECT_EQ(melee->Get<game::EquippedItemSlotUI>()->ItemId(), "Club");
  EXPECT_EQ(firearm->Get<game::EquippedItemSlotUI>()->ItemId(), "Pistol_Eagle");
  Tap("UI/Hud/EquippedWeapons/FirearmSlot");
  Frames(3);
  EXPECT_EQ(weapons->CurrentActiveWeapon(), "Pistol_Eagle");
  EXPECT_TRUE(firearm->FindChild("Border")->ActiveSelf());
  EXPECT_FALSE(melee->FindChild("Border")->ActiveSelf());
  Shot("hud");
}

TEST_F(OutskirtsDayTest, TheWorkbenchListScrollsByMouseFingerAndWheelAndBuysWithATap) {
  FinishTutorial();
  auto* inventory = GetScene().FindFirst<Inventory>();
  // Must cover the price of the club's upgrade bought at the end.
  inventory->AddBottleCaps(700);
  Teleport(Vec3(80.5f, 0.17f, -496.0f)); // onto the camp's workbench station
  Seconds(0.6f);
  ASSERT_TRUE(Shown("ScreensUI/Screens/Workbench"));
  auto* scroll = GetScene().Find("ScreensUI/Screens/Workbench/List")->Get<UiScroll>();
  UiCanvas* screens = GetScene().Find("ScreensUI")->Get<UiCanvas>();
  screens->Layout();
  // Without overflow the list could not move, and the drag checks below would mean nothing.
  ASSERT_GT(scroll->ScrollRange(), 0) << "nine rows and headers are taller than the list";
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Shot("workbench");

  const Vec2 centre = screens->CanvasToScreen(scroll->Rect()->Rect().Center());
  // SDL_Event is a union, so the position has to go into the member that belongs to the event
  // type.
  auto mouse = [](Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(p.x);
      e.motion.y = static_cast<int>(p.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(p.x);
      e.button.y = static_cast<int>(p.y);
    }
    Input::HandleEvent(e);
  };
  // A mouse drag upwards brings the lower rows up.
  mouse(SDL_MOUSEBUTTONDOWN, centre);
  // Screen y grows downwards, so subtracting moves the pointer up: six steps of 60 pixels, 360 in
  // all. The release happens at that same last point and adds no movement.
  for (int i = 1; i <= 6; ++i) {
    mouse(SDL_MOUSEMOTION, centre - Vec2(0, 60.0f * static_cast<float>(i)));
    Frames(1);
  }
  mouse(SDL_MOUSEBUTTONUP, centre - Vec2(0, 360));
  Frames(1);
  const float afterMouse = scroll->VerticalNormalizedPosition();
  EXPECT_LT(afterMouse, 1);
  // The wheel towards the top goes back up, as the window's wheel events do.
  EXPECT_TRUE(wiring->Ui().OnWheel(centre, 1));
  EXPECT_GT(scroll->VerticalNormalizedPosition(), afterMouse);
  // A finger drags the same way.
  const float beforeFinger = scroll->VerticalNormalizedPosition();
  // SDL gives finger positions as fractions of the window, so pixels are divided by the screen
  // size: the middle of the width becomes 0.5. The constant ids make the events one continuous
  // touch.
  auto finger = [](Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = p.x / static_cast<float>(Screen::Width());
    e.tfinger.y = p.y / static_cast<float>(Screen::Height());
    Input::HandleEvent(e);
  };
  finger(SDL_FINGERDOWN, centre);
  for (int i = 1; i <= 6; ++i) {
    finger(SDL_FINGERMOTION, centre - Vec2(0, 50.0f * static_cast<float>(i)));
    Frames(1);
  }
  finger(SDL_FINGERUP, centre - Vec2(0, 300));
  Frames(1);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), beforeFinger);

  // Back at the top, the club's upgrade is a tap away; the close button ends the visit.
  scroll->SetVerticalNormalizedPosition(1);
  // Tap lays out only the fixture's canvas, so the list's own canvas is updated here after the
  // jump to the top.
  screens->Layout();
  auto* bench = GetScene().Find("ScreensUI/Screens/Workbench")->Get<game::WorkbenchUI>();
  std::string upgrade;
  // The button is looked up by weapon id, so the order of the rows does not matter. The path stays
  // empty when no club row is shown, which the assertion below catches.
  for (game::WorkBenchItemUI* row : bench->ShownRows())
    if (row->CurrentWeapon()->WeaponId == "Club") upgrade = row->_upgradeButton->Object().Path();
  ASSERT_FALSE(upgrade.empty());
  const int before = inventory->CurrentBottleCaps();
  Tap(upgrade);
  EXPECT_EQ(PlayerData::Instance().GetWeaponInfo("Club").Level, 2);
  EXPECT_LT(inventory->CurrentBottleCaps(), before);
  Tap("ScreensUI/Screens/Workbench/Close");
  Seconds(0.5f);
  EXPECT_FALSE(Shown("ScreensUI/Screens/Workbench"));
}

TEST_F(OutskirtsDayTest, GateOneShowsItsCostTakesTheCapsAndOpensTheMarketDistrict) {
  FinishTutorial();
  auto* inventory = GetScene().FindFirst<Inventory>();
  SceneObject* gateObject = GetScene().Find("Gates/Gate1/Gate");
  ASSERT_NE(gateObject, nullptr);
  auto* gate = gateObject->Get<game::ProgressGate>();
  ASSERT_TRUE(gate && !gate->Opened());
  Teleport(Vec3(88.5f, 0.17f, -346.0f));
  Seconds(0.5f);
  SceneObject* label = gateObject->FindChild("CostDisplay")->Get<game::WorldLabel>()->Built();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsActiveInTree());
  // The expected text comes from the game's own formatter, so the check holds for any price.
  EXPECT_EQ(label->GetInChildren<UiLabel>()->Text(), TextProcessor::GetAmount(gate->NeededMoney));
  Shot("gate");

  // The 50 on top must be all that remains, which shows that exactly the price was taken.
  inventory->AddBottleCaps(gate->NeededMoney + 50);
  Teleport(Vec3(88.5f, 0.17f, -342.0f));
  Seconds(3.5f);
  EXPECT_TRUE(gate->Opened());
  EXPECT_EQ(inventory->CurrentBottleCaps(), 50);
  Seconds(2.5f);
  // The way north is open: the character walks through where the gate stood.
  Teleport(Vec3(88.5f, 0.17f, -336.0f));
  EXPECT_GT(player->GetTransform().Position().z, -337.0f);
  // Behind the gate: the market district and its camp, whose refill area ends a day too.
  Teleport(Vec3(121.0f, 0.17f, -279.0f));
  Seconds(1.5f);
  EXPECT_TRUE(GetScene().Find("Districts/Market/NorthCamp/RefillArea")->Get<Collider>()->Enabled());
  Shot("district");
}

namespace {
// Keeps the pause events in order of arrival and ignores all others. It registers itself on
// construction and unregisters on destruction, so the bus never holds a dead listener.
struct PauseNames : EventListener<GameEvent> {
  std::vector<std::string> seen;
  PauseNames() { EventBus<GameEvent>::Add(this); }
  ~PauseNames() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override {
    if (e.EventName == "Pause" || e.EventName == "UnPause") seen.emplace_back(e.EventName);
  }
};
using OutskirtsRunTest = TestWorld;
} // namespace

// Runs on the plain world fixture, without loading a map first, since the app has to open it by
// itself.
TEST_F(OutskirtsRunTest, TheAppOpensTheMapByDefaultAndPausesThroughTheGame) {
  SingletonBase::ResetQuittingForTests();
  PlayerData::ResetForTests();
  PauseNames names;
  bool managerPaused = false;
  // A value no pause gives, so the check fails if the stop condition never gets as far as pausing.
  float scaleWhilePaused = -1;
  // Captures locals by reference, which works because the run ends inside this test.
  auto pauseOnceAndStop = [&](RunControls& run) {
    run.AddStopCondition([&] {
      // Waits for one second of game time so that the map is up and its manager can be found.
      if (Time::GameTime() < 1) return false;
      // The state is read between the two handler calls, as the second one lifts the pause again.
      // Returning true then ends the run.
      run.GetPauseHandler()(true);
      GameplayManager* manager = World::Current()->GetScene().FindFirst<GameplayManager>();
      managerPaused = manager && manager->Paused();
      scaleWhilePaused = Time::Scale();
      run.GetPauseHandler()(false);
      return true;
    });
  };
  std::string dir = (dataDir / "run").string();
  EXPECT_EQ(RunFromArgs({"--headless", "--no-analytics", "--data-dir", dir},
                        [&](RunPlan& plan) { plan.extraStart.push_back(pauseOnceAndStop); }),
            0);
  EXPECT_TRUE(managerPaused) << "Esc and focus loss go to the gameplay manager";
  EXPECT_EQ(scaleWhilePaused, 0.0f);
  EXPECT_EQ(names.seen, (std::vector<std::string>{"Pause", "UnPause"}));
  // Repeated after the run, so that its quit and its player data do not carry over into later
  // tests of the same program.
  SingletonBase::ResetQuittingForTests();
  PlayerData::ResetForTests();
}
