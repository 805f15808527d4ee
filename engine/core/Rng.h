#pragma once
#include <cstdint>

namespace engine {

/// Seedable uniform random numbers (xoshiro128** core). The same seed gives the same draws on
/// every platform and build, which the replay and trace tools rely on.
class Rng {
public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  /// Float in [a, b]: both ends can be returned.
  float Range(float a, float b);
  /// Integer in [a, b): b is never returned; a when b <= a.
  int Range(int a, int b);
  /// Float in [0, 1].
  float Value();
  uint32_t NextU32();

  /// The process-wide generator the game draws from; the app and tests seed it.
  static Rng& Main();

private:
  uint32_t _s[4];
};

} // namespace engine
