#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Curve.h"
#include "game/Base/Singleton.h"
#include "game/Items/IBottleCapsRewardHook.h"

#include <cstdint>
#include <string>
#include <vector>

namespace framework {
class ObjectPool;
} // namespace framework

namespace game {

class Inventory;
class UIManager;

/// Caps being gained: a burst of cap objects hops out onto the ground, then each one jumps into
/// the interface and flies to the bottle-caps counter. The inventory is credited as each cap
/// arrives, a share of the total per cap, so the counter climbs with the arrivals. Caps come from
/// two pools built at creation; once they have grown to their working size a burst creates no
/// objects.
class BottleCapsGettingParticleSystem : public Singleton<BottleCapsGettingParticleSystem>,
                                        public IBottleCapsRewardHook {
  SCRAPDAYS_COMPONENT(BottleCapsGettingParticleSystem)
public:
  /// Radius of the ring the circle burst lands in, world units.
  float _range = 10;
  /// Cap objects per burst, and the size both pools start with; above 0.
  int _particlesCount = 20;
  /// Template of the world cap.
  std::string _pooledParticle;
  /// Template of the interface cap (an object with a UiRect anchored at its parent's centre).
  std::string _pooledParticleUI;
  /// Easing of a world cap's height during its 1 s hop towards a height of 5: rising to 1 and
  /// falling back to 0 lifts it and sets it down again. Default: that shape.
  Curve _jumpingCurve;
  /// Interface sound of each cap reaching the counter (a clip of the sound folder); empty: none.
  std::string _arrivalSound = "cap_clink";

  BottleCapsGettingParticleSystem();
  void Configure(const Config& cfg) override;

  /// A burst fanned out `angleRange` degrees around `forwardVector`, landing 7 to 10 units from
  /// `startPos` (safes), crediting `bottleCapsCount` as the caps arrive.
  virtual void SpawnBottleCapsForward(const Vec3& startPos, const Vec3& forwardVector, float angleRange,
                                      int bottleCapsCount);
  /// A burst landing within `_range` of this object (the end of a refill).
  void SpawnBottleCapsInCircle(int bottleCapsResult) override;
  /// Builds the world caps' pool ("<name>_Pooler"), sharing its idle caps with other pools of the
  /// same template.
  virtual void InstantiateSimplePool();
  /// Builds the interface caps' pool ("<name>_PoolerUI").
  virtual void InstantiateUIPool();

  ObjectPool* Pooler() const { return _pooler.Get(); }
  ObjectPool* PoolerUI() const { return _poolerUI.Get(); }
  /// The share the cap of `index` carries when `caps` are spread over `_particlesCount` caps:
  /// an equal part each, and the remainder on the first.
  int ShareOf(int index, int caps) const;

  /// Caps that running bursts will still credit.
  int OwedCaps() const { return _owed; }
  /// Credits every cap still flying at once (quitting, the app going to the background): caps
  /// already earned are in the inventory before its save is written. The caps go on flying for
  /// the eye and credit nothing more.
  void SettleNow();

protected:
  void OnAwake() override;
  void OnDestroy() override;

private:
  /// One cap between leaving the burst and reaching the counter.
  struct CapFlight {
    Ref<SceneObject> worldCap;
    Ref<SceneObject> uiCap;
    Ref<SceneObject> counterParent;
    Vec2 counterPosition{0};
    int share = 0;
    bool busy = false;
  };
  /// What a burst reads once at its start.
  struct Burst {
    Ref<SceneObject> counterParent;
    Vec2 counterPosition{0};
    int caps = 0;
  };

  Routine SpawnBottleCapsForwardInner(Vec3 startPos, Vec3 forwardVector, float angleRange, int bottleCapsCount);
  Routine SpawnCapsInCircleInner(int bottleCapsResult);
  Burst BeginBurst(int caps);
  bool CanFly(const Burst& burst);
  SceneObject* TakeWorldCap(const Vec3& position);
  void LaunchCap(SceneObject& cap, const Vec3& landing, const Burst& burst, int index);
  void OnWorldHopComplete(uint32_t slot);
  bool StartInterfaceFlight(CapFlight& flight, const Vec3& from, uint32_t slot);
  void OnInterfaceFlightComplete(uint32_t slot);
  void Credit(uint32_t slot);
  void CreditRest(const Burst& burst, int firstIndex);
  void Owe(int caps);
  void Pay(int caps);
  void ReleasePendingSave();
  uint32_t AcquireFlight();
  ObjectPool* BuildPool(const char* suffix, const std::string& templateId, const char* field, bool shared);
  Inventory* GetInventory();
  UIManager* Ui();

  Ref<ObjectPool> _pooler;
  Ref<ObjectPool> _poolerUI;
  Ref<Inventory> _inventory;
  Ref<UIManager> _ui;
  std::vector<CapFlight> _flights;
  int _owed = 0;
  /// The entry among the saves waiting to be written while caps are owed; 0: none.
  int _pendingSave = 0;
};

} // namespace game
