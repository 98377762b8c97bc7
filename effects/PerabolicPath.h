#pragma once
// Flights of collected things to their goal counters: a curve that swings out to the near side of the
// screen and in to the counter, longer for farther targets, shrinking to unit size as it lands.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class MovePath : int { Linear = 0, Perabolic = 1 };

class PerabolicPath {
 public:
  // The board object that hides a flown object when it lands ("EndTweeen" with the object).
  static inline const char* kBoardObjectName = "GameManagerPanel";

  // Flies obj from where it is to target. Perabolic: along the curve in timeToTravel + 0.03 x distance
  // seconds, linear, scaling to 1 on x and y over the last 0.3 s, then the board hides it. Linear: straight
  // there in timeToTravel. scale and parent are not used.
  static void FollowTarget(engine::GameObject* obj, MovePath kind, engine::Vector3 target, float timeToTravel,
                           engine::Vector3 scale = {}, engine::Transform* parent = nullptr);
  // The three points of the curve; changeZ flies in front of the board and lands at depth -1.
  static std::array<engine::Vector3, 3> Path(engine::Vector3 initialPos, engine::Vector3 targetPos, bool changeZ);
  // Seconds a curved flight of that base time takes over that distance.
  static float travelTime(float timeToTravel, float distance) { return timeToTravel + 0.03f * distance; }
};
