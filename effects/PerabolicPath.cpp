#include "effects/PerabolicPath.h"

#include <algorithm>
#include <vector>

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

namespace {
// Seconds over which a flown object takes its unit size before landing.
constexpr float kShrinkTime = 0.3f;

// The board that hides landed objects: the current board manager's object, else the board object by name.
GameObject* boardObject() {
  if (GameManager* gm = GameManager::mee.get()) return gm->gameObject();
  return GameObject::find(PerabolicPath::kBoardObjectName);
}
}  // namespace

std::array<Vector3, 3> PerabolicPath::Path(Vector3 initialPos, Vector3 targetPos, bool changeZ) {
  const float z0 = changeZ ? -15.0f : initialPos.z;
  const float z1 = changeZ ? -1.0f : targetPos.z;
  // Bulge out to the side of the screen the flight starts on, a quarter of the way to the target.
  const Vector3 middle{initialPos.x > 0 ? 8.0f : -8.0f, initialPos.y + (targetPos.y - initialPos.y) * 0.25f,
                       std::min(z0, z1)};
  return {Vector3{initialPos.x, initialPos.y, z0}, middle, Vector3{targetPos.x, targetPos.y, z1}};
}

void PerabolicPath::FollowTarget(GameObject* obj, MovePath kind, Vector3 target, float timeToTravel, Vector3,
                                 engine::Transform*) {
  if (!obj) return;
  if (kind == MovePath::Linear) {
    TweenEngine::move(obj, target, timeToTravel).setEase(engine::Ease::OutExpo);
    return;
  }
  if (kind != MovePath::Perabolic) return;
  const Vector3 start = obj->transform()->position();
  const float travel = travelTime(timeToTravel, Vector3::distance(start, target));
  TweenEngine::scale(obj, {1, 1, 1}, kShrinkTime)
      .setAxes(true, true, false)
      .setEase(engine::Ease::OutExpo)
      .setDelay(std::max(0.0f, travel - kShrinkTime));
  const auto points = Path(start, target, true);
  TweenEngine::movePath(obj, std::vector<Vector3>(points.begin(), points.end()), travel, engine::PathMode::Curve)
      .setEase(engine::Ease::Linear)
      .setOnComplete([flown = engine::Ref<GameObject>(obj)] {
        GameObject* board = boardObject();
        if (board && flown) board->sendMessage("EndTweeen", flown.get());
      });
}
