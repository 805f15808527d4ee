/*
 * Reads the running scene into one JSON object for the state hash without changing what it reads.
 * Each part has its own method, and Collect puts them together under fixed keys. A missing player,
 * inventory, record or events manager gives null, while an empty list gives [], so the two cases
 * stay different in the hash. Positions and health are rounded through TraceValue; adding,
 * dropping or reordering a value changes the hash.
 */
#include "game/Debug/StateValues.h"

#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/pickers/ContactPicker.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Debug/PlayerRecordFields.h"
#include "game/Debug/TraceValue.h"
#include "game/Managers/InGameEventsManager.h"
#include "game/Players/PlayerData.h"

namespace game {

using json = nlohmann::json;

namespace {
// An object without health gives null, which stays distinct from a health of 0.
json HealthOf(const SceneObject& o) {
  const Health* h = o.GetInChildren<Health>(true);
  return h ? json(TraceValue::Round(h->CurrentHealth())) : json(nullptr);
}
} // namespace

json StateValues::Player(const Scene& scene) {
  SceneObject* p = scene.FindByTag("Player");
  if (!p) return nullptr;
  return {{"position", TraceValue::Vec(p->GetTransform().Position())}, {"health", HealthOf(*p)}};
}

json StateValues::Inventory(const Scene& scene) {
  // The type is written as game::Inventory because, inside this class, plain Inventory names the
  // method.
  const game::Inventory* inv = scene.FindFirst<game::Inventory>(false);
  if (!inv) return nullptr;
  json resources = json::array();
  for (const auto& r : inv->GetCurrentResources())
    if (r) resources.push_back({r->ResourceId, r->Quantity});
  json ammo = json::array();
  for (const auto& a : inv->Ammos) ammo.push_back({a.AmmoId, a.Quantity});
  json weapons = json::array();
  for (const auto& w : inv->GetEquippedWeapons())
    if (w) weapons.push_back(w->WeaponId);
  return {{"caps", inv->CurrentBottleCaps()}, {"resources", resources}, {"ammo", ammo}, {"weapons", weapons}};
}

json StateValues::Enemies(const Scene& scene) {
  json out = json::array();
  for (const Character* c : scene.FindAll<Character>(true)) {
    // Only AI characters that are not dead are listed, so an enemy leaves the values as soon as
    // its condition becomes Dead, even if its object is still in the scene.
    if (c->Type != CharacterType::AI || c->Condition() == CharacterCondition::Dead) continue;
    const SceneObject& o = c->Object();
    out.push_back({o.Path(), TraceValue::Vec(o.GetTransform().Position()), HealthOf(o)});
  }
  return out;
}

json StateValues::Pickups(const Scene& scene) {
  json out = json::array();
  for (const ContactPicker* p : scene.FindAll<ContactPicker>(true))
    out.push_back({p->Object().Path(), TraceValue::Vec(p->Object().GetTransform().Position())});
  return out;
}

json StateValues::Events(const Scene& scene) {
  const game::InGameEventsManager* manager = scene.FindFirst<game::InGameEventsManager>(false);
  if (!manager) return nullptr;
  json out = json::array();
  // Entries without an event object are left out, since type and completion are read through it.
  for (const auto& [id, info] : manager->CurrentEvents())
    if (info.Event) out.push_back({id, game::QuestTypeName(info.Event->QuestType()), info.Event->IsCompleted()});
  return out;
}

// All six keys are set each time, with null for what is missing, so the shape of the result stays
// the same.
json StateValues::Collect(const Scene& scene) {
  json v = json::object();
  v["player"] = Player(scene);
  v["inventory"] = Inventory(scene);
  // Reading the record creates it on first use; the state hash must not be what creates it.
  v["record"] = PlayerData::Exists() ? PlayerRecordFields::Read(PlayerData::Instance()) : json(nullptr);
  v["enemies"] = Enemies(scene);
  v["pickups"] = Pickups(scene);
  v["events"] = Events(scene);
  return v;
}

} // namespace game
