/*
 * Builds the small quest world the tests share and offers the counts they compare. RandomEvent and
 * TutorialStage make JSON nodes, StartWorld places them under a Quests object next to a manager,
 * an inventory, a player and a camp point, and the lookups then find them by path. StartWorld must
 * run before the lookups and counts, since it sets the manager and player pointers they use.
 * UseCopyOfAssets, where needed, comes before StartWorld.
 */
#include "QuestFixture.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Templates.h"
#include "game/Levels/InGameEvents/EventIndicator.h"
#include "game/Levels/InGameEvents/LevelEvent.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <filesystem>

namespace game {

using nlohmann::json;

// Counts over all news collected so far; nothing is removed, so a test that wants a fresh count
// clears the list itself.
int QuestNews::Count(InGameEventsManagerEventType type) const {
  return static_cast<int>(
      std::count_if(seen.begin(), seen.end(), [type](const auto& e) { return e.EventType == type; }));
}

// The safes become children named Safe0, Safe1 and so on, the names that Safe() searches for.
// Without gates the field is left out altogether.
json QuestTest::RandomEvent(const std::string& name, Vec3 position, std::vector<Vec3> safes,
                            const std::vector<int>& gates) {
  json children = json::array();
  for (size_t i = 0; i < safes.size(); ++i)
    children.push_back({{"template", "quests/Safe"}, {"name", "Safe" + std::to_string(i)}, {"position", safes[i]}});
  json event = {{"type", "LevelEvent"}};
  if (!gates.empty()) event["_progressionGatesIdsToUnlock"] = gates;
  return {{"name", name}, {"position", position}, {"components", {event}}, {"children", children}};
}

json QuestTest::TutorialStage(const std::string& name, const std::string& type) {
  return {
      {"name", name}, {"position", {0, 0, -20}}, {"components", {{{"type", "TutorialEvent"}, {"_questType", type}}}}};
}

void QuestTest::UseCopyOfAssets() {
  // The shipped root has to be read before UseTempAssets switches it, or the copy would have no
  // source. The cache is cleared last, so that later loads read from the copied folder.
  const std::filesystem::path shipped = Assets::Root();
  UseTempAssets();
  std::filesystem::copy(shipped, Assets::Root(), std::filesystem::copy_options::recursive);
  Assets::ClearCache();
}

void QuestTest::StartWorld(const json& events, int stage, const json& managerFields) {
  json quests = {{"type", "InGameEventsManager"},
                 {"_questTypeInformations", "Quests/QuestTypeInformations"},
                 {"_eventIndicator", "quests/EventIndicator"}};
  // Test fields are written over the defaults, so a test can replace one asset name and keep the
  // others.
  for (auto& [k, v] : managerFields.items()) quests[k] = v;
  json doc = {{"objects",
               {{{"name", "Managers"},
                 {"components", {{{"type", "GameplayManager"}, {"_defaultSafeLootTable", "Items/Loot/SafeLoot"}}}}},
                {{"name", "Inventory"}, {"components", {{{"type", "Inventory"}}}}},
                {{"name", "Player"},
                 {"tag", "Player"},
                 {"layer", "Player"},
                 {"position", {0, 0.17, 0}},
                 {"components",
                  {{{"type", "Character"}},
                   {{"type", "MotionController"},
                    {"radius", 0.4},
                    {"height", 1.8},
                    {"center", {0, 0.9, 0}},
                    {"useGravity", false}}}}},
                {{"name", "CampPoint"}, {"position", {0, 0, -30}}},
                {{"name", "Quests"}, {"components", {quests}}, {"children", events}}}}};
  // The stage is set before the scene is built, so that components starting up in it already find
  // the wanted value.
  PlayerData::Instance().TutorialStage = stage;
  ASSERT_TRUE(Templates::BuildScene(doc));
  StepFrames(1);
  manager = GetScene().FindFirst<game::InGameEventsManager>(false);
  player = GetScene().Find("Player");
  ASSERT_TRUE(manager && player);
}

game::LevelEvent* QuestTest::Event(const std::string& name) const {
  SceneObject* o = world->GetScene().Find("Quests/" + name);
  return o ? o->Get<game::LevelEvent>() : nullptr;
}

game::SafeWithLoot* QuestTest::Safe(const std::string& eventName, int index) const {
  SceneObject* o = world->GetScene().Find("Quests/" + eventName + "/Safe" + std::to_string(index));
  return o ? o->Get<game::SafeWithLoot>() : nullptr;
}

// Ids keep the order of the manager's list and are not sorted. Tests of a random draw therefore
// compare them as a set.
std::vector<int> QuestTest::CurrentIds() const {
  std::vector<int> ids;
  for (const auto& [id, info] : manager->CurrentEvents()) ids.push_back(id);
  return ids;
}

// The search includes inactive objects, so the active flag has to be tested for each. Whether the
// sprite is drawn does not matter here.
int QuestTest::ActiveIndicatorsOnPlayer() const {
  int n = 0;
  for (game::EventIndicator* i : player->GetAllInChildren<game::EventIndicator>(true))
    if (i->Object().ActiveSelf()) ++n;
  return n;
}

// Stricter than the active count: an indicator waiting for the results screen adds 1 there and 0
// here.
int QuestTest::ShownIndicatorsOnPlayer() const {
  int n = 0;
  for (game::EventIndicator* i : player->GetAllInChildren<game::EventIndicator>(true))
    if (i->Object().ActiveSelf() && i->SpriteShown()) ++n;
  return n;
}

} // namespace game
