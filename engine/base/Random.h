#pragma once
// The engine's one seedable generator. The same seed gives the same draws on every platform.
#include <cstdint>

namespace Quorvane::Engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // A whole number from min to maxExclusive - 1; min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float from min to max, both ends included.
  static float Range(float min, float max);
  // A float from 0 to 1, both ends included.
  static float Value();
  // Raw 32-bit draw, for code that needs its own distribution.
  static uint32_t NextUInt();
};

}  // namespace Quorvane::Engine
