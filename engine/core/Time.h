#pragma once
#include <cstdint>

namespace engine {

struct TimeClock {
  double gameTime = 0;
  float delta = 0;
  double unscaled = 0;
  float unscaledDelta = 0;
  float scale = 1;
  double run = 0;
  uint64_t frame = 0;
  int targetFps = 60;
};

/// The clock of the running world: game time (scaled), unscaled time and the time scale.
/// Read through the static accessors; the World advances it once per frame.
class Time {
public:
  /// Game seconds since the world started (stops while the scale is 0).
  static double GameTime() { return _c.gameTime; }
  static float Delta() { return _c.delta; }
  static double Unscaled() { return _c.unscaled; }
  static float UnscaledDelta() { return _c.unscaledDelta; }
  /// Seconds of the run: game time while the game plays, real time while it is paused (time
  /// scale 0). Limits and scripted steps count this, so a paused run still reaches its end.
  static double RunTime() { return _c.run; }
  static float Scale() { return _c.scale; }
  static void SetScale(float s) { _c.scale = s < 0 ? 0 : s; }
  static uint64_t FrameCount() { return _c.frame; }
  /// Length of one physics step in game seconds (50 Hz).
  static constexpr float FixedDelta() { return 1.0f / 50.0f; }
  static int TargetFrameRate() { return _c.targetFps; }
  static void SetTargetFrameRate(int fps) { _c.targetFps = fps; }

  /// Called by the World: one frame of `realDt` seconds.
  static void Advance(float realDt);
  static void Reset();

private:
  static inline TimeClock _c{};
};

} // namespace engine
