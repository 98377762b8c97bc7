#pragma once
// The one seeded random generator that all game code draws from, so a run is reproducible from its seed.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void setSeed(uint64_t seed);
  static uint64_t seed();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static uint64_t next();
};

}  // namespace engine
