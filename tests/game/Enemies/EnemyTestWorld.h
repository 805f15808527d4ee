#pragma once
#include "engine/assets/Assets.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/Enemies/EnemyManager.h"
#include "game/Enemies/GameplayQueries.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/GameTest.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"
#include "game/Players/PlayerData.h"

#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// Enemies on an open 120 x 120 ground with a navigation mesh, a camera looking down at a point,
/// the player at the origin and a tutorial that allows enemies. Enemy templates are small test
/// ones in a private asset folder: "test/Walker" and "test/Strong" (plain characters) and
/// "test/Ragdoll" (with a spine body).
class EnemyTestWorld : public GameTest {
protected:
  static inline int lightGunLevel = 1;
  static inline bool playerInCamp = false;

  void SetUp() override {
    GameTest::SetUp();
    // Layer names are read once per process; read them from the real assets before switching.
    Layers::NameToLayer("Ground");
    const nlohmann::json layers = *Assets::LoadJson("layers");
    UseTempAssets();
    PutAsset("layers", layers);
    PutEnemy("test/Walker", "Walker", false);
    PutEnemy("test/Strong", "Strong", false);
    PutEnemy("test/Ragdoll", "Ragdoll", true);
    lightGunLevel = 1;
    playerInCamp = false;
    GameplayQueries::SetLevelSourceForTests([] { return lightGunLevel; });
    GameplayQueries::SetInCampSourceForTests([] { return playerInCamp; });
    PlayerData::Instance().TutorialStage = 5;
    Build(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "Collider", "shape": "box", "size": [120, 1, 120]}]})");
    NavMeshSettings nav;
    nav.cellSize = 0.4f;
    nav.tileSize = 48;
    ASSERT_TRUE(NavMesh::BuildFromScene(nav));
    camera = Build(R"({"name": "MainCamera", "tag": "MainCamera", "rotation": [60, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 40}]})")
                 ->Get<Camera>();
    player = Build(R"({"name": "Player", "tag": "Player", "layer": "Player", "components": [
        {"type": "Character"}, {"type": "MotionController"}, {"type": "Health", "InitialHealth": 100,
        "MaximumHealth": 100, "SwitchOffOnDeath": false}]})");
    LookAt(Vec3(0));
  }
  void TearDown() override {
    GameplayQueries::SetLevelSourceForTests(nullptr);
    GameplayQueries::SetInCampSourceForTests(nullptr);
    GameTest::TearDown();
  }

  void PutEnemy(const std::string& id, const std::string& name, bool ragdoll) {
    nlohmann::json t = {
        {"name", name},
        {"layer", "Enemies"},
        {"components",
         {{{"type", "Character"}, {"CharacterType", 1}},
          {{"type", "MotionController"}},
          {{"type", "Health"}, {"InitialHealth", 10}, {"MaximumHealth", 10}, {"DelayBeforeDestruction", 0.5}},
          {{"type", "SpawnedEnemy"}, {"_enemyName", name}}}}};
    if (ragdoll) {
      t["components"][3]["_spineRigidbody"] = "./Spine";
      t["children"] = nlohmann::json::parse(R"([{"name": "Spine", "layer": "Ragdoll", "position": [0, 0.9, 0],
          "components": [{"type": "Collider", "enabled": false, "shape": "capsule", "radius": 0.3, "height": 1.6},
                         {"type": "Body", "enabled": false, "mass": 2}],
          "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}]}]}])");
    }
    PutAsset("templates/" + id, t);
  }

  /// The camera 30 units above and 17 behind the point, looking down at it.
  void LookAt(const Vec3& point) { camera->GetTransform().SetPosition(point + Vec3(0, 30, -17.3f)); }
  /// The camera somewhere it sees none of the test's objects.
  void LookAway() { LookAt(Vec3(5000, 0, 5000)); }

  /// An enemy manager with these pool settings (a JSON list).
  EnemyManager& Manager(const std::string& poolSettings) {
    return *Build(R"({"name": "EnemyManager", "components": [{"type": "EnemyManager", "_poolSettings": )" +
                  poolSettings + "}]}")
                ->Get<EnemyManager>();
  }
  /// A spawn-area manager with these fields (a JSON object's members, may be empty).
  SpawnAreaManager& AreaManager(const std::string& fields = "") {
    std::string extra = fields.empty() ? "" : ", " + fields;
    return *Build(R"({"name": "SpawnAreaManager", "components": [{"type": "SpawnAreaManager",
        "ObstaclesLayers": ["Obstacles"], "CheckRadius": 1)" +
                  extra + "}]}")
                ->Get<SpawnAreaManager>();
  }
  void Box(const Vec3& at, const Vec3& size, const char* layer = "Obstacles") {
    Build(nlohmann::json{{"name", "Box"},
                         {"layer", layer},
                         {"position", at},
                         {"components", {{{"type", "Collider"}, {"shape", "box"}, {"size", size}}}}});
  }

  Camera* camera = nullptr;
  SceneObject* player = nullptr;
};

} // namespace game
