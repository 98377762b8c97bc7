#pragma once
// A member that counts the live objects of the class holding it, copies included: a search of every object
// for one of that class can be skipped while none lives.
namespace engine {

template <class Owner>
struct LiveCount {
  static inline int live = 0;
  LiveCount() { ++live; }
  LiveCount(const LiveCount&) { ++live; }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { --live; }
};

}  // namespace engine
