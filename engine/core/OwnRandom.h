#pragma once
// Random draws that belong to one owner (a particle emitter, a piece's decoration), seeded from the owner's
// id: what they draw never moves the game's own seeded sequence, so a run stays reproducible from its seed.
#include <cstdint>

namespace engine {

class OwnRandom {
 public:
  // Seeds from `id` on the first draw; the same id gives the same sequence.
  void seedFrom(uint64_t id) { state_ = 0x9e3779b97f4a7c15ull ^ (id * 0xbf58476d1ce4e5b9ull); }
  bool seeded() const { return state_ != 0; }
  // In [0, 1).
  float value01() {
    // xorshift64*: cheap, and the sequence is its owner's alone.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<float>((state_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
  }
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const int span = maxExclusive - minInclusive;
    const int k = static_cast<int>(value01() * static_cast<float>(span));
    return minInclusive + (k < span ? k : span - 1);
  }

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
