/*
 * Runs a throw as two separate tweens: the object's root slides to the landing point while the
 * model's local height follows a curve. The model's local position is recorded once at creation,
 * and a pooled object gets it back on "OnSpawnComplete", after Cleanup has ended both tweens.
 */
#include "game/Items/ItemThrow.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(ItemThrow);

namespace {
const std::string SpawnCompleteMessage = "OnSpawnComplete";
constexpr float FlightSeconds = 0.75f;
constexpr float HopSeconds = 0.4f;

// The slopes 4, 0 and -4 match the parabola 4t(1 - t), which is 0 at both ends and 1 at t = 0.5.
Curve HopCurve() { return Curve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}}); }
} // namespace

ItemThrow::ItemThrow() : _jumpCurve(HopCurve()) {}

void ItemThrow::Configure(const Config& cfg) {
  cfg.GetRef("_modelTransform", _modelTransform);
  cfg.Get("_jumpCurve", _jumpCurve);
  cfg.Get("_jumpYMax", _jumpYMax);
  if (_jumpCurve.Empty()) {
    cfg.Error("_jumpCurve", "has no keys; the default hop is used");
    _jumpCurve = HopCurve();
  }
}

void ItemThrow::OnCreate() {
  if (SceneObject* model = _modelTransform.Get()) _modelRestPosition = model->GetTransform().LocalPosition();
}

void ItemThrow::OnDestroy() { Cleanup(); }

void ItemThrow::OnMessage(const std::string& name) {
  // A pick-up back from its pool starts on the ground, whatever its last hop was doing.
  if (name != SpawnCompleteMessage) return;
  // Tweens end first, since a running one would move the model off the restored position again.
  Cleanup();
  if (SceneObject* model = _modelTransform.Get()) model->GetTransform().SetLocalPosition(_modelRestPosition);
}

void ItemThrow::Throw(const Vec3& position) {
  Tweens::Move(GetTransform(), position, FlightSeconds);
  SceneObject* model = _modelTransform.Get();
  if (!model) return;
  Transform& t = model->GetTransform();
  // The target is relative to the current height: from 0.2 with _jumpYMax 1 it is 1.2.
  Tweens::LocalMoveY(t, t.LocalPosition().y + _jumpYMax, HopSeconds).SetEase(_jumpCurve);
}

void ItemThrow::Cleanup() {
  Tweens::KillAll(GetTransform());
  if (SceneObject* model = _modelTransform.Get()) Tweens::KillAll(model->GetTransform());
}

} // namespace game
