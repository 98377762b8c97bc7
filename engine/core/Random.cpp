#include "engine/core/Random.h"

namespace engine {
namespace {
// splitmix64 seeding a xoshiro256** generator: fast, and the same sequence on every platform.
uint64_t s[4];
uint64_t currentSeed = 0;

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Init {
  Init() { Random::setSeed(0); }
} init;
}  // namespace

void Random::setSeed(uint64_t seed) {
  currentSeed = seed;
  uint64_t x = seed;
  for (auto& v : s) v = splitmix(x);
}

uint64_t Random::seed() { return currentSeed; }

uint64_t Random::next() {
  uint64_t result = rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift keeps the draw unbiased enough for any span that fits an int.
  unsigned __int128 m = static_cast<unsigned __int128>(next()) * span;
  return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float Random::value() {
  constexpr uint32_t steps = (1u << 24) - 1;
  return static_cast<float>(next() >> 40 & steps) / static_cast<float>(steps);
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
