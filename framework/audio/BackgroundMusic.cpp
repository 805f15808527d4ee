/*
 * Ties a track to the time the component is enabled. The stop names no track, so disabling fades
 * out the one music channel even if other code has since changed what it plays.
 */
#include "framework/audio/BackgroundMusic.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/audio/Audio.h"

namespace framework {

REGISTER_COMPONENT(BackgroundMusic);

void BackgroundMusic::Configure(const Config& cfg) {
  if (!cfg.Has("Track")) cfg.Error("Track", "is not set");
  cfg.Get("Track", Track);
  cfg.Get("FadeIn", FadeIn);
  cfg.Get("FadeOut", FadeOut);
}

void BackgroundMusic::OnEnable() {
  if (!Track.empty()) Audio::Main().PlayMusic(Track, FadeIn);
}

void BackgroundMusic::OnDisable() { Audio::Main().StopMusic(FadeOut); }

} // namespace framework
