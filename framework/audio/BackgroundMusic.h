#pragma once
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <string>

namespace framework {

/// Plays a music track of the sound folder while its object is active, fading in and out.
class BackgroundMusic : public Component {
  SCRAPDAYS_COMPONENT(BackgroundMusic)
public:
  /// File name in assets/audio without extension (an OGG is taken before a WAV).
  std::string Track;
  /// Real seconds of the fade in and of the fade out.
  float FadeIn = 2;
  float FadeOut = 1;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
};

} // namespace framework
