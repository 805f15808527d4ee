/*
 * Runs the shortcuts a test script may take. A step that needs a target looks it up in the scene,
 * logs what it is about to do, and then calls the ordinary game or framework method. The player
 * steps share lookups that log their own warning, so the step itself only has to return false on
 * null. Nothing is kept between steps: changes land in the scene or in the player record.
 */
#include "game/Debug/DebugSteps.h"

#include "engine/core/Log.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/World.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Debug/PlayerRecordFields.h"
#include "game/Players/PlayerData.h"

namespace game {

namespace {
SceneObject* FindPlayer(const Scene& scene, const char* step) {
  SceneObject* p = scene.FindByTag("Player");
  if (!p) Log::Warning("Debug step {0}: there is no player in the scene; skipped.", step);
  return p;
}

// Stops at the first failure, so a missing player gives one warning and not a second one about
// health.
Health* FindPlayerHealth(const Scene& scene, const char* step) {
  SceneObject* p = FindPlayer(scene, step);
  if (!p) return nullptr;
  Health* h = p->GetInChildren<Health>(true);
  if (!h) Log::Warning("Debug step {0}: the player has no health; skipped.", step);
  return h;
}
} // namespace

// True means that the event was raised, not that anything reacted to it.
bool DebugSteps::RaiseEvent(const std::string& name) {
  Log::Info("Debug step: raise game event \"{0}\".", name);
  GameEvent::Trigger(name);
  return true;
}

bool DebugSteps::Teleport(const Scene& scene, const Vec3& point) {
  SceneObject* p = FindPlayer(scene, "teleport");
  if (!p) return false;
  Log::Info("Debug step: teleport the player to ({0:.2f}, {1:.2f}, {2:.2f}).", point.x, point.y, point.z);
  if (auto* mc = p->Get<MotionController>())
    mc->Teleport(point);
  else
    p->GetTransform().SetPosition(point);
  return true;
}

// The inventory is looked up in the scene directly, so this step does not need a tagged player.
bool DebugSteps::AddBottleCaps(const Scene& scene, int caps) {
  Inventory* inv = scene.FindFirst<Inventory>(false);
  if (!inv) {
    Log::Warning("Debug step caps: there is no inventory in the scene; skipped.");
    return false;
  }
  Log::Info("Debug step: add {0} bottle caps.", caps);
  inv->AddBottleCaps(caps);
  return true;
}

bool DebugSteps::SetRecordField(const std::string& field, const nlohmann::json& value) {
  PlayerData& record = PlayerData::Instance();
  if (!PlayerRecordFields::Set(record, field, value)) {
    Log::Warning("Debug step set: '{0}' is not a settable field of the player record, or {1} does not fit it.", field,
                 value.dump());
    return false;
  }
  Log::Info("Debug step: set the player record's {0} to {1}.", field, value.dump());
  // Reached only after a successful Set, so a refused value causes no save.
  record.Save(true);
  return true;
}

// Passes on the result of Health::Damage, so false does not by itself mean that the health was
// missing.
bool DebugSteps::DamagePlayer(const Scene& scene, float amount) {
  Health* h = FindPlayerHealth(scene, "damage");
  if (!h) return false;
  Log::Info("Debug step: damage the player by {0:.2f}.", amount);
  return h->Damage(amount, nullptr);
}

bool DebugSteps::KillPlayer(const Scene& scene) {
  Health* h = FindPlayerHealth(scene, "kill");
  if (!h) return false;
  Log::Info("Debug step: kill the player.");
  h->Kill(nullptr);
  return true;
}

} // namespace game
