/*
 * Turns a bottle-cap reward into flying objects and pays it into the inventory in shares. A burst
 * first records its total as owed, then a routine takes caps one by one from the world pool. Each
 * launched cap occupies a slot in the flight list and passes through two tweens, a ground hop and
 * an interface flight, whose completion callbacks find it again by slot index. Every payment is
 * limited by the amount still owed, so settling early and late arrivals cannot pay the same caps
 * twice. The pools are built on awake and must exist before a burst can show anything.
 */
#include "game/Items/BottleCapsGettingParticleSystem.h"

#include "engine/core/Rng.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"
#include "framework/loot/Scatter.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/Poolable.h"
#include "framework/save/PendingSaves.h"
#include "game/Base/Saturating.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/UIManager.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(BottleCapsGettingParticleSystem);

namespace {
constexpr float FlightSeconds = 1;
constexpr float InterfaceFlightSeconds = 1;
constexpr float HopHeight = 5;
constexpr float MinDistance = 7;
constexpr float MaxDistance = 10;
constexpr float MaxGap = 0.05f;

// The curve ends at 0, so the height tween finishes where it began: a cap starting at height 1
// peaks at 5 at half time and is back at 1 when it lands.
Curve HopCurve() { return Curve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}}); }

void ReturnCap(SceneObject& cap) {
  if (Poolable* p = cap.Get<Poolable>())
    p->ReturnToPool();
  else
    cap.SetActive(false);
}
} // namespace

BottleCapsGettingParticleSystem::BottleCapsGettingParticleSystem() : _jumpingCurve(HopCurve()) {}

void BottleCapsGettingParticleSystem::Configure(const Config& cfg) {
  Singleton::Configure(cfg);
  cfg.Get("_range", _range);
  cfg.Get("_particlesCount", _particlesCount);
  cfg.Get("_pooledParticle", _pooledParticle);
  cfg.Get("_pooledParticleUI", _pooledParticleUI);
  cfg.Get("_jumpingCurve", _jumpingCurve);
  cfg.Get("_arrivalSound", _arrivalSound);
  // Zero is the value the rest of the code tests for: CanFly then pays directly and ShareOf avoids
  // dividing by the count.
  if (_particlesCount <= 0) {
    cfg.Error("_particlesCount", "must be above 0; bursts credit their caps at once, without caps flying");
    _particlesCount = 0;
  }
  if (_jumpingCurve.Empty()) {
    cfg.Error("_jumpingCurve", "has no keys; the default hop is used");
    _jumpingCurve = HopCurve();
  }
}

void BottleCapsGettingParticleSystem::OnAwake() {
  InstantiateSimplePool();
  InstantiateUIPool();
  // Room for two overlapping bursts; further flights make the list grow.
  _flights.reserve(static_cast<size_t>(std::max(_particlesCount, 0)) * 2);
}

// The registered save callback captures this object, so it must be gone before the object is.
void BottleCapsGettingParticleSystem::OnDestroy() { ReleasePendingSave(); }

// Returns null without a template. A missing world pool makes a burst pay at once through
// CreditRest; a missing interface pool makes each cap pay at the end of its hop.
ObjectPool* BottleCapsGettingParticleSystem::BuildPool(const char* suffix, const std::string& templateId,
                                                       const char* field, bool shared) {
  if (templateId.empty()) {
    LogError(TypeName(), "field '{0}': no pooled object has been set; no pool is built.", field);
    return nullptr;
  }
  SceneObject& holder = Object().CreateChild(Object().Name() + suffix);
  ObjectPool& pool = holder.Add<ObjectPool>();
  pool.PooledTemplate = templateId;
  pool.PoolSize = std::max(_particlesCount, 1);
  pool.CanGrow = true;
  pool.ShareIdleInstances = shared;
  pool.KeepIdleUnderPool = false;
  pool.FillObjectPool();
  return &pool;
}

void BottleCapsGettingParticleSystem::InstantiateSimplePool() {
  _pooler = BuildPool("_Pooler", _pooledParticle, "_pooledParticle", true);
}

void BottleCapsGettingParticleSystem::InstantiateUIPool() {
  _poolerUI = BuildPool("_PoolerUI", _pooledParticleUI, "_pooledParticleUI", false);
}

// The shares add up to the total: 47 caps over 20 objects give 2 each and 2 + 7 = 9 on the first,
// and 9 + 19 * 2 = 47. With 5 caps the first carries all 5 and the others carry 0.
int BottleCapsGettingParticleSystem::ShareOf(int index, int caps) const {
  if (_particlesCount <= 0) return index == 0 ? caps : 0;
  const int perCap = caps / _particlesCount;
  return index == 0 ? perCap + caps % _particlesCount : perCap;
}

void BottleCapsGettingParticleSystem::SpawnBottleCapsForward(const Vec3& startPos, const Vec3& forwardVector,
                                                             float angleRange, int bottleCapsCount) {
  Haptics::Main().Play(HapticType::Success);
  StartRoutine(SpawnBottleCapsForwardInner(startPos, forwardVector, angleRange, bottleCapsCount));
}

void BottleCapsGettingParticleSystem::SpawnBottleCapsInCircle(int bottleCapsResult) {
  Haptics::Main().Play(HapticType::Success);
  StartRoutine(SpawnCapsInCircleInner(bottleCapsResult));
}

// Without a UI manager the counter parent stays null, which later makes StartInterfaceFlight
// refuse and the cap pay after its hop.
BottleCapsGettingParticleSystem::Burst BottleCapsGettingParticleSystem::BeginBurst(int caps) {
  Burst burst;
  burst.caps = caps;
  if (UIManager* ui = Ui()) {
    UiRect* parent = ui->GetBottleCapsUIParticlesParent();
    burst.counterParent = parent ? &parent->Object() : nullptr;
    burst.counterPosition = ui->GetBootleCapUIPositionAncoredPosition();
  }
  return burst;
}

// More than a query: it either records the whole burst as owed or pays it on the spot, so it must
// be called exactly once per burst, before the first cap.
bool BottleCapsGettingParticleSystem::CanFly(const Burst& burst) {
  if (_particlesCount > 0) {
    Owe(burst.caps);
    return true;
  }
  // The configuration error was reported when the system was built; the caps are still earned.
  if (Inventory* inventory = GetInventory()) inventory->AddBottleCaps(burst.caps);
  return false;
}

// The vectors are taken by value because the routine goes on over many frames after its caller has
// returned.
Routine BottleCapsGettingParticleSystem::SpawnBottleCapsForwardInner(Vec3 startPos, Vec3 forwardVector,
                                                                     float angleRange, int bottleCapsCount) {
  const Burst burst = BeginBurst(bottleCapsCount);
  if (!CanFly(burst)) co_return;
  for (int i = 0; i < _particlesCount; ++i) {
    SceneObject* cap = TakeWorldCap(startPos);
    if (!cap) {
      CreditRest(burst, i);
      co_return;
    }
    // The cap may be destroyed during the frame's wait, so the handle is checked before the
    // reference is used.
    const Ref<SceneObject> alive(cap);
    const Vec3 landing = Scatter::Fan(startPos, forwardVector, angleRange, MinDistance, MaxDistance);
    co_await NextFrame();
    if (alive) LaunchCap(*cap, landing, burst, i);
    co_await WaitSeconds(Rng::Main().Range(0.0f, MaxGap));
  }
}

Routine BottleCapsGettingParticleSystem::SpawnCapsInCircleInner(int bottleCapsResult) {
  const Burst burst = BeginBurst(bottleCapsResult);
  if (!CanFly(burst)) co_return;
  ScatterSettings ring;
  ring.Shape = ScatterShape::Circle;
  ring.MinimumRadius = 0;
  ring.MaximumRadius = _range;
  for (int i = 0; i < _particlesCount; ++i) {
    // Read anew for each cap, so the burst follows this object if it moves meanwhile.
    const Vec3 centre = GetTransform().Position();
    SceneObject* cap = TakeWorldCap(centre);
    if (!cap) {
      CreditRest(burst, i);
      co_return;
    }
    const Ref<SceneObject> alive(cap);
    const Vec3 landing = Scatter::Point(centre, ring);
    co_await NextFrame();
    if (alive) LaunchCap(*cap, landing, burst, i);
    co_await WaitSeconds(Rng::Main().Range(0.0f, MaxGap));
  }
}

SceneObject* BottleCapsGettingParticleSystem::TakeWorldCap(const Vec3& position) {
  ObjectPool* pool = _pooler.Get();
  return pool ? pool->Spawn(position, math::Identity) : nullptr;
}

// Reuses the first idle slot, otherwise appends one. Appending can move the list's storage, so
// callbacks keep the index, which stays valid because slots are not erased, and not a reference.
uint32_t BottleCapsGettingParticleSystem::AcquireFlight() {
  for (size_t i = 0; i < _flights.size(); ++i)
    if (!_flights[i].busy) return static_cast<uint32_t>(i);
  _flights.emplace_back();
  return static_cast<uint32_t>(_flights.size() - 1);
}

void BottleCapsGettingParticleSystem::LaunchCap(SceneObject& cap, const Vec3& landing, const Burst& burst, int index) {
  const uint32_t slot = AcquireFlight();
  CapFlight& f = _flights[slot];
  f.busy = true;
  f.worldCap = &cap;
  f.uiCap = nullptr;
  f.counterParent = burst.counterParent;
  f.counterPosition = burst.counterPosition;
  f.share = ShareOf(index, burst.caps);
  Transform& t = cap.GetTransform();
  // The axes are tweened separately so that only the height follows the hop curve. All three last
  // equally long, and the one on z alone reports the landing.
  Tweens::MoveX(t, landing.x, FlightSeconds);
  Tweens::MoveY(t, HopHeight, FlightSeconds).SetEase(_jumpingCurve);
  Tweens::MoveZ(t, landing.z, FlightSeconds).SetLink(*this).OnComplete([this, slot] { OnWorldHopComplete(slot); });
}

void BottleCapsGettingParticleSystem::OnWorldHopComplete(uint32_t slot) {
  CapFlight& f = _flights[slot];
  SceneObject* world = f.worldCap.Get();
  // Read before the cap goes back to its pool, since the interface flight starts from this point.
  const Vec3 last = world ? world->GetTransform().Position() : GetTransform().Position();
  if (world) ReturnCap(*world);
  f.worldCap = nullptr;
  // Without a counter to fly to, the cap has arrived as far as it can: its share is not lost.
  if (!StartInterfaceFlight(f, last, slot)) Credit(slot);
}

// Returns false when any part of the interface is lacking, and the caller then credits the slot
// itself; on true the tween's completion does it.
bool BottleCapsGettingParticleSystem::StartInterfaceFlight(CapFlight& f, const Vec3& from, uint32_t slot) {
  UIManager* ui = Ui();
  ObjectPool* pool = _poolerUI.Get();
  SceneObject* counter = f.counterParent.Get();
  Transform* canvasTransform = ui ? ui->GetCanvasTransform() : nullptr;
  UiCanvas* canvas = canvasTransform ? canvasTransform->Object().Get<UiCanvas>() : nullptr;
  if (!pool || !counter || !canvas) return false;
  SceneObject* cap = pool->Spawn(Vec3(0), math::Identity, &canvas->Object());
  UiRect* rect = cap ? cap->Get<UiRect>() : nullptr;
  if (!rect) {
    if (cap) cap->SetActive(false);
    return false;
  }
  f.uiCap = cap;
  const UiBox bounds = canvas->Bounds();
  rect->AnchoredPosition = Vec2(ui->GetCanvasPosition(from));
  // The layout must be current before the parent changes, since the placement to keep is taken
  // from it. Afterwards the anchored position is relative to the counter's parent, as the tween's
  // target is.
  rect->SetLayoutRect(rect->ComputeRect(bounds), bounds);
  rect->SetParentKeepingPlacement(counter);
  Tweens::Vector2(
      rect, [rect] { return rect->AnchoredPosition; }, [rect](const Vec2& v) { rect->AnchoredPosition = v; },
      f.counterPosition, InterfaceFlightSeconds)
      .SetLink(*this)
      .OnComplete([this, slot] { OnInterfaceFlightComplete(slot); });
  return true;
}

void BottleCapsGettingParticleSystem::OnInterfaceFlightComplete(uint32_t slot) {
  CapFlight& f = _flights[slot];
  if (SceneObject* cap = f.uiCap.Get()) cap->SetActive(false);
  f.uiCap = nullptr;
  Credit(slot);
}

// Frees the slot for reuse and pays its share. The sound plays even when the share is 0 or was
// settled earlier.
void BottleCapsGettingParticleSystem::Credit(uint32_t slot) {
  CapFlight& f = _flights[slot];
  f.busy = false;
  f.counterParent = nullptr;
  if (!_arrivalSound.empty()) Audio::Main().PlayUi(_arrivalSound, 0.6f);
  Pay(f.share);
}

// Pays for the caps from firstIndex on, which were not launched. With 47 caps over 20 objects,
// failing at index 18 pays 2 + 2 = 4, and failing at 0 pays all 47.
void BottleCapsGettingParticleSystem::CreditRest(const Burst& burst, int firstIndex) {
  int rest = 0;
  for (int i = firstIndex; i < _particlesCount; ++i) rest += ShareOf(i, burst.caps);
  LogWarning(TypeName(), "no cap could be taken from the pool; the remaining {0} bottle caps are credited at once.",
             rest);
  Pay(rest);
}

// Overlapping bursts add to one debt and share one pending save entry. Negative amounts count as
// 0, and the sum stops at the integer limit.
void BottleCapsGettingParticleSystem::Owe(int caps) {
  _owed = SaturatingAdd(_owed, std::max(caps, 0));
  if (_owed > 0 && _pendingSave == 0) _pendingSave = PendingSaves::Add([this] { SettleNow(); });
}

void BottleCapsGettingParticleSystem::Pay(int caps) {
  // After a settlement the caps still in the air were credited already: they bring nothing more.
  const int paid = std::clamp(caps, 0, _owed);
  _owed -= paid;
  if (_owed == 0) ReleasePendingSave();
  if (Inventory* inventory = GetInventory()) inventory->AddBottleCaps(paid);
}

void BottleCapsGettingParticleSystem::SettleNow() {
  const int owed = _owed;
  // Cleared before the inventory is called, so that caps landing later find nothing left to pay.
  _owed = 0;
  ReleasePendingSave();
  if (owed == 0) return;
  if (Inventory* inventory = GetInventory()) inventory->AddBottleCaps(owed);
}

// Can be called repeatedly: the id is reset to 0, and 0 returns early.
void BottleCapsGettingParticleSystem::ReleasePendingSave() {
  if (_pendingSave == 0) return;
  PendingSaves::Remove(_pendingSave);
  _pendingSave = 0;
}

UIManager* BottleCapsGettingParticleSystem::Ui() {
  // Looked up, not created: a scene without UI simply has no counter to fly to.
  if (!_ui)
    if (World* w = World::Current()) _ui = w->GetScene().FindFirst<UIManager>();
  return _ui.Get();
}

// The search is repeated as long as none is held, so an inventory that appears later is still
// found. Null when the scene has none.
Inventory* BottleCapsGettingParticleSystem::GetInventory() {
  if (!_inventory)
    if (World* w = World::Current()) _inventory = w->GetScene().FindFirst<Inventory>();
  return _inventory.Get();
}

} // namespace game
