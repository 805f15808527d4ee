/*
 * Builds a complete camp day in code for the manager tests and gives them short ways to drive it.
 * CampWorld puts together one scene document from a fixed text and small generated parts;
 * StartWorld builds it, finds the main objects and starts the game, after which the other helpers
 * move the player or look at cameras and views. TimedNames works beside this as a log of game
 * events with their times. The helpers that use the player or the cameras need StartWorld first.
 */
#include "DayFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/MotionController.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Templates.h"
#include "framework/character/Character.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/UIViewWrapper.h"
#include "support/CampObject.h"

#include <algorithm>

namespace game {

// The bus is given this object's address, so the destructor must take it off again before the
// object is gone.
TimedNames::TimedNames() { EventBus<GameEvent>::Add(this); }
TimedNames::~TimedNames() { EventBus<GameEvent>::Remove(this); }
// Keeps its own copy of the name along with the game time, so entries can be compared after the
// event is over.
void TimedNames::OnEvent(const GameEvent& e) { seen.push_back({std::string(e.EventName), Time::GameTime()}); }
int TimedNames::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Entry& e) { return e.name == name; }));
}
// Time of the first event with this name, or -1 if none was seen.
double TimedNames::TimeOf(const std::string& name) const {
  int i = IndexOf(name);
  return i < 0 ? -1 : seen[static_cast<size_t>(i)].time;
}
// Position of the first match, or -1. Comparing two positions tells which event came first even
// when both have the same time.
int TimedNames::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < seen.size(); ++i)
    if (seen[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
// A bare view that starts hidden. Its duration of 0 means showing and hiding need no animation
// time in the tests.
nlohmann::json View(const std::string& name, const std::string& type = "UIViewWrapper") {
  return {
      {"name", name},
      {"components",
       {{{"type", "UiRect"}}, {{"type", "AnimatedView"}, {"StartHidden", true}, {"Duration", 0}}, {{"type", type}}}}};
}

// The name is pasted into the JSON text as it is, so it must not contain quotes or backslashes.
// The component finds its icon and label by paths relative to the row, which is why the children
// carry exactly these names.
nlohmann::json Row(const std::string& name) {
  return nlohmann::json::parse(R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"},
      {"type": "RefillResultResourceUI", "_icon": "./Icon", "_countText": "./Count"}],
    "children": [{"name": "Icon", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
                 {"name": "Count", "components": [{"type": "UiRect"}, {"type": "UiLabel"}]}]})");
}

// All cameras share one place and the same priority of 10, so which of them is live depends on the
// priorities the camera manager gives them.
nlohmann::json Camera(const std::string& name) {
  return {{"name", name},
          {"position", {88.5, 14, -505}},
          {"rotation", {50, 0, 0}},
          {"components", {{{"type", "VirtualCamera"}, {"_priority", 10}}}}};
}

// Parts are added to the parsed text by position: objects[3] is Cameras and objects[6] is Canvas.
// Inserting an object before either one shifts these numbers and must be matched below.
nlohmann::json CampWorld() {
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "TimeScaler", "components": [{"type": "TimeScaler"}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [88.5, 14, -505], "rotation": [50, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Rig", "components": [{"type": "CameraRig", "_brain": "/MainCamera", "_blendTime": 0,
      "_cameras": ["/Cameras/Gameplay", "/Cameras/Death", "/Cameras/RefillOffer", "/Cameras/Refilling"]}]},
    {"name": "Cameras", "children": []},
    {"name": "Managers", "components": [
      {"type": "GameplayManager", "_defaultSafeLootTable": "Items/Loot/SafeLoot"},
      {"type": "CameraManager", "_mainGameplayCamera": "/Cameras/Gameplay", "_deathCamera": "/Cameras/Death",
       "_refillOfferCamera": "/Cameras/RefillOffer", "_refillingCamera": "/Cameras/Refilling"},
      {"type": "UIManager", "_canvas": "/Canvas", "_equippedWeaponUi": "/Canvas/Equipped",
       "_currentBagpack": "/Canvas/Resources", "_refillOfferUi": "/Canvas/Offer", "_onDeathUI": "/Canvas/Death",
       "_fade": "/Canvas/Fade", "_workbenchUi": "/Canvas/Workbench", "_refillScavangeResultsUI": "/Canvas/Results",
       "_currentCurrencyUI": "/Canvas/Caps", "_questHelper": "/Canvas/Quests", "_cheatsUI": "/Canvas/Cheats",
       "_damageIndicatorUi": "/Canvas/Damage", "_settingsUi": "/Canvas/Settings",
       "_settingsButtonUi": "/Canvas/SettingsButton", "_rateController": "/Canvas/Rate"}]},
    {"name": "Inventory", "components": [{"type": "Inventory"}]},
    {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Results", "components": [{"type": "UiRect"},
        {"type": "AnimatedView", "StartHidden": true, "Duration": 0},
        {"type": "RefillScavangeResultsUI", "_resources": ["./Row0", "./Row1"], "_bottleCaps": "./CapsLine",
         "_continueButton": "./Continue"}],
       "children": [
         {"name": "CapsLine", "components": [{"type": "UiRect"}, {"type": "UiLabel"}]},
         {"name": "Continue", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]},
      {"name": "Death", "components": [{"type": "UiRect"},
        {"type": "AnimatedView", "StartHidden": true, "Duration": 0},
        {"type": "DeathUI", "_continueButton": "./Continue"}],
       "children": [{"name": "Continue", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]},
      {"name": "Offer", "components": [{"type": "UiRect"},
        {"type": "AnimatedView", "StartHidden": true, "Duration": 0},
        {"type": "RefillOfferUI", "_refillButton": "./Refill"}],
       "children": [{"name": "Refill", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]}
    ]},
    {"name": "Player", "tag": "Player", "layer": "Player", "position": [88.5, 0.17, -495],
     "components": [
       {"type": "Character", "Model": "./Model"},
       {"type": "MotionController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "useGravity": false},
       {"type": "MoveAbility"}, {"type": "FacingAbility", "RotationSpeed": 0}, {"type": "WeaponHandler"},
       {"type": "WeaponInventory"}, {"type": "CharacterDoSomething"},
       {"type": "Health", "InitialHealth": 10, "MaximumHealth": 10, "DelayBeforeDestruction": 0.5},
       {"type": "HealthBar"}, {"type": "ShowHideCharacterUi", "_uiGameObjects": ["./Reach"]}],
     "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}]}, {"name": "Reach"}]}
  ]})");
  // The workbench is added as a child of the camp, so its position of -8.5 on x is relative to the
  // camp.
  nlohmann::json camp = CampObject();
  camp["children"].push_back(nlohmann::json::parse(R"({"name": "Workbench", "position": [-8.5, 0, 0],
      "components": [{"type": "Collider", "size": [4, 4, 4], "center": [0, 2, 0], "isTrigger": true},
                     {"type": "Workbench", "_aciveIndicator": "./Active", "_tutorialIndicator": "./Tutorial",
                      "_trigger": "."}],
      "children": [{"name": "Active"}, {"name": "Tutorial"}]})"));
  // Goes to the end of the list, which leaves the positions 3 and 6 valid. It also comes before
  // the canvas reference is taken, since growing the list could move its elements and leave that
  // reference dangling.
  doc["objects"].push_back(std::move(camp));
  // These names have to match the /Cameras paths that the rig and the camera manager use in the
  // text above.
  for (const char* cam : {"Gameplay", "Death", "RefillOffer", "Refilling"})
    doc["objects"][3]["children"].push_back(Camera(cam));
  auto& canvas = doc["objects"][6]["children"];
  // The first canvas child is Results, whose _resources list looks for Row0 and Row1 directly
  // below it.
  canvas[0]["children"].push_back(Row("Row0"));
  canvas[0]["children"].push_back(Row("Row1"));
  // Each name is the target of a /Canvas path in the UIManager fields, so renaming one means
  // changing both places.
  for (const char* v : {"Equipped", "Resources", "Fade", "Workbench", "Quests", "Cheats", "Damage", "Settings",
                        "SettingsButton", "Rate"})
    canvas.push_back(View(v));
  // The caps display comes from the shipped template rather than a bare view; its name is what
  // _currentCurrencyUI points to.
  canvas.push_back({{"template", "ui/BottleCaps"}, {"name", "Caps"}});
  return doc;
}
} // namespace

void DayTest::SetUp() { GameTest::SetUp(); }

// The order matters: one frame lets the built components start before they are looked up, and two
// more let the effects of StartGame settle. A failed assertion ends only this function, so the
// calling test would carry on.
void DayTest::StartWorld() {
  ASSERT_TRUE(Templates::BuildScene(CampWorld()));
  StepFrames(1);
  manager = GameplayManager::Instance();
  inventory = Find<Inventory>();
  player = GetScene().Find("Player")->Get<Character>();
  ASSERT_TRUE(manager && inventory && player);
  manager->StartGame();
  StepFrames(2);
}

// The three frames let triggers notice the new position. They also cost game time, so anything
// that runs by time, such as a payment, has already begun when this returns.
void DayTest::MovePlayerTo(const Vec3& position) {
  player->Get<MotionController>()->Teleport(position);
  StepFrames(3);
}

// Changes only the stage number and raises no completion event. Objects that are already waiting
// for a stage are not told, so call it before adding them.
void DayTest::FinishTutorial() { PlayerData::Instance().TutorialStage = 5; }

VirtualCamera* DayTest::Camera(const std::string& name) const {
  // The name must be one of the four cameras created in CampWorld, as the result of the search is
  // used without a check.
  return world->GetScene().Find("Cameras/" + name)->Get<VirtualCamera>();
}

VirtualCamera* DayTest::LiveCamera() const { return world->GetScene().FindFirst<CameraRig>()->LiveCamera(); }

// False for a hidden view, but also when the child or its view does not exist, so a misspelled
// name looks the same as a hidden one.
bool DayTest::Shown(const std::string& canvasChild) const {
  SceneObject* obj = world->GetScene().Find("Canvas/" + canvasChild);
  UIViewWrapper* view = obj ? obj->Get<UIViewWrapper>() : nullptr;
  return view && view->IsShown();
}

} // namespace game
