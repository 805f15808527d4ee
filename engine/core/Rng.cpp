/*
 * Produces repeatable random numbers from four words of state: the same seed and order of calls
 * give the same values.
 */
#include "engine/core/Rng.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
} // namespace

void Rng::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    // The two mixed values can't both be zero, which matters because an all-zero state would
    // produce zeros forever.
    uint64_t v = SplitMix(x);
    _s[i] = static_cast<uint32_t>(v);
    _s[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t Rng::NextU32() {
  const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  // Taken before `_s[1]` changes; reordering these steps changes every sequence.
  const uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

float Rng::Value() {
  // 24 bits over [0, 2^24] inclusive so that 1.0 itself can come out.
  uint32_t v = NextU32() % ((1u << 24) + 1u);
  return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Rng::Range(float a, float b) { return a + (b - a) * Value(); }

int Rng::Range(int a, int b) {
  // `b` is excluded, so Range(0, 3) gives 0, 1 or 2. An empty range returns `a` without drawing a
  // number.
  if (b <= a) return a;
  // Widened to 64 bits because `b - a` can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextU32() % span));
}

Rng& Rng::Main() {
  static Rng rng(1);
  return rng;
}

} // namespace engine
