/*
 * Supplies random numbers from one shared generator. Whole numbers, floats and raw draws all
 * advance the same state, so an extra draw anywhere shifts every later result for a given seed.
 * Until a seed is set, the sequence starts from the clock.
 */
#include "engine/base/Random.h"

#include <chrono>

namespace Quorvane::Engine {
namespace {

// xoshiro128** seeded through splitmix64: small, fast, and defined bit for bit (unlike std distributions).
struct Generator {
  uint32_t S[4];

  void Seed(uint64_t seed) {
    for (auto& word : S) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // From an all-zero state the xors, shifts and rotations would give zero forever.
    if ((S[0] | S[1] | S[2] | S[3]) == 0) S[0] = 1;
  }

  // k must be 1 to 31; with 0 the right shift would be by 32, which is undefined.
  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t Next() {
    const uint32_t result = Rotl(S[1] * 5, 7) * 9;
    const uint32_t t = S[1] << 9;
    S[2] ^= S[0];
    S[3] ^= S[1];
    S[1] ^= S[2];
    S[0] ^= S[3];
    S[2] ^= t;
    S[3] = Rotl(S[3], 11);
    return result;
  }
};

Generator& Gen() {
  static Generator g = [] {
    Generator x{};
    x.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return x;
  }();
  return g;
}

}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }

uint32_t Random::NextUInt() { return Gen().Next(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the span of two ints can exceed the int range.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  // For a span of 6, 2^32 % 6 = 4, so the limit is 4294967292 and the top four draws are thrown
  // away. What remains divides evenly into sixes.
  do {
    draw = Gen().Next();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // 24 bits map exactly onto floats, and dividing by 2^24 - 1 includes both ends.
  return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace Quorvane::Engine
