/*
 * Turns one pointer's press and drag into a direction vector. A press claims the stick by storing
 * its pointer id, drags with that id move the knob relative to the base, and Release drops both
 * the hold and the offset. Direction scales the knob offset by Radius, while a direction set from
 * outside overrides the pointer and hides the stick.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace engine {

REGISTER_COMPONENT(OnScreenJoystick);

namespace {
Vec2 ClampLength(Vec2 v, float max) {
  // Shortens a vector without turning it: (300, 400) with a limit of 140 has length 500 and
  // becomes (84, 112).
  const float len = glm::length(v);
  return len > max && len > 0 ? v * (max / len) : v;
}
} // namespace

void OnScreenJoystick::Configure(const Config& cfg) {
  UiElement::Configure(cfg);
  cfg.Above("Radius", Radius, 0.0f);
  if (cfg.Get("DeadZone", DeadZone)) DeadZone = math::Clamp01(DeadZone);
  cfg.Get("Floating", Floating);
  cfg.Get("RestPosition", RestPosition);
  if (cfg.Get("IdleAlpha", IdleAlpha)) IdleAlpha = math::Clamp01(IdleAlpha);
  cfg.Get("BaseSprite", BaseSprite);
  cfg.Get("KnobSprite", KnobSprite);
  cfg.Get("BaseSize", BaseSize);
  cfg.Get("KnobSize", KnobSize);
  cfg.Get("Color", Color);
}

// A stick disabled while held would otherwise keep reporting its last direction, with no
// pointer-up to end it.
void OnScreenJoystick::OnDisable() { Release(); }

Vec2 OnScreenJoystick::Direction() const {
  // The external direction wins even while a finger holds the stick, and the dead zone does not
  // apply to it.
  if (_externalActive) return ClampLength(_external, 1);
  if (!_held) return {0, 0};
  const Vec2 v = ClampLength(_knob / Radius, 1);
  // The dead zone cuts off without rescaling: with Radius 140 and DeadZone 0.1, a knob less than
  // 14 units out reads zero, and just beyond that the length is about 0.1, not 0.
  return glm::length(v) < DeadZone ? Vec2(0) : v;
}

void OnScreenJoystick::SetExternalDirection(Vec2 dir, bool active) {
  _externalActive = active;
  // One NaN or infinite axis discards the whole vector, since it would spread through the length
  // calculation.
  _external = std::isfinite(dir.x) && std::isfinite(dir.y) ? dir : Vec2(0);
}

Vec2 OnScreenJoystick::BasePosition() const {
  if (_held) return _base;
  UiRect* r = Rect();
  return r ? r->Rect().At(RestPosition) : Vec2(0);
}

void OnScreenJoystick::OnPointerDown(const UiPointerEvent& e) {
  if (_held) return; // a second finger does not take the stick over
  _held = true;
  _pointer = e.id;
  _base = Floating ? e.position : BasePosition();
  _knob = ClampLength(e.position - _base, Radius);
}

void OnScreenJoystick::OnDrag(const UiPointerEvent& e) {
  // Measured from the base each time rather than accumulated, so a pointer that strayed beyond
  // Radius moves the knob again as soon as it comes back inside.
  if (_held && e.id == _pointer) _knob = ClampLength(e.position - _base, Radius);
}

void OnScreenJoystick::OnPointerUp(const UiPointerEvent& e) {
  if (_held && e.id == _pointer) Release();
}

void OnScreenJoystick::OnPointerCancel() { Release(); }

void OnScreenJoystick::Release() {
  _held = false;
  _knob = {0, 0};
}

void OnScreenJoystick::Draw(UiDrawContext& ctx) {
  if (_externalActive) return;
  const float alpha = _held ? 1.0f : IdleAlpha;
  if (alpha <= 0) return;
  // IdleAlpha multiplies the tint's own alpha: 0.9 at an idle 0.4 draws at 0.36.
  const Vec4 tint{Vec3(Color), Color.a * alpha};
  const Vec2 base = BasePosition();
  const Vec2 bh(BaseSize * 0.5f), kh(KnobSize * 0.5f);
  ctx.Sprite(BaseSprite, {base - bh, base + bh}, tint);
  ctx.Sprite(KnobSprite, {base + _knob - kh, base + _knob + kh}, tint);
}

} // namespace engine
