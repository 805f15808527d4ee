#include "game/UI/PlayerHealthUI.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "framework/health/Health.h"
#include "game/UI/LabelNumbers.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(PlayerHealthUI);

void PlayerHealthUI::Configure(const Config& cfg) {
  cfg.GetRef("_fill", _fill);
  cfg.GetRef("_text", _text);
  cfg.GetRef("_health", _health);
  cfg.Get("LowHealthShare", LowHealthShare);
  cfg.Get("NormalColor", NormalColor);
  cfg.Get("PulseColor", PulseColor);
  cfg.Get("PulseRate", PulseRate);
}

Health* PlayerHealthUI::FindHealth() {
  if (_health) return _health.Get();
  // Looked up by tag, not through the gameplay manager: asking the manager for itself would
  // create one in scenes that have none (the sandbox).
  if (World* world = World::Current())
    if (SceneObject* player = world->GetScene().FindByTag("Player")) _health = player->Get<Health>();
  return _health.Get();
}

void PlayerHealthUI::Update() {
  Health* health = FindHealth();
  if (!health) return;
  const float maximum = health->MaximumHealth;
  _share = maximum > 0 ? std::clamp(health->CurrentHealth() / maximum, 0.0f, 1.0f) : 0.0f;
  _pulsing = _share < LowHealthShare;
  if (UiImage* fill = _fill.Get()) {
    fill->SetFillAmount(_share);
    if (_pulsing) {
      const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(Time::Unscaled()) * PulseRate * 6.2831853f);
      fill->Color = glm::mix(NormalColor, PulseColor, 0.4f + 0.6f * wave);
    } else {
      fill->Color = NormalColor;
    }
  }
  // Rounded up: a player with 0.4 health left is alive and must not read 0.
  LabelNumbers::Show(_text.Get(), static_cast<int>(std::ceil(health->CurrentHealth())), _shownText);
}

} // namespace game
