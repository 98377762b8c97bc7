/*
 * Measures each segment's angle from the pointer and picks the smallest. start must run before the
 * queries, as it stores the pointer's own angle in adoffset.
 */
#include "economy/Calc.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace {
constexpr float kDegrees = 57.29578f;
engine::Vector2 flat(const engine::Transform* t) {
  const engine::Vector3 p = t->position();
  return {p.x, p.y};
}
}  // namespace

float Calc::angleOf(engine::Vector2 c, engine::Vector2 p) {
  // The vector runs from the point to the centre: a point to the left gives 0, below 90, to the
  // right 180, and above -90, raised to 270.
  float a = std::atan2(c.y - p.y, c.x - p.x) * kDegrees;
  if (p.y > c.y) a += 360;
  return a;
}

size_t Calc::leftIndexOf(const std::vector<float>& angles) {
  size_t best = 0;
  for (size_t i = 0; i < angles.size(); ++i)
    if (angles[best] >= angles[i]) best = i;
  return best;
}

engine::Vector2 Calc::centre() const {
  const engine::Transform* c = centerpoint.get();
  return c ? flat(c) : flat(transform());
}

void Calc::start() {
  if (!obj) obj = this;
  // A pointer straight above (270) gives an offset of 90, so a point at 280 measures 10 and one at
  // 260 measures 350.
  if (const engine::Transform* target = Targetpoint.get()) adoffset = 360 - angleOf(centre(), flat(target));
}

void Calc::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

float Calc::getFAngle(const engine::Transform* t) const {
  // Larger than any real result, so a missing point loses to every present one.
  if (!t) return 360;
  return std::fmod(adoffset + angleOf(centre(), flat(t)), 360.0f);
}

float Calc::getDiff(size_t i) const { return i < refpoints.size() ? getFAngle(refpoints[i].get()) : 360; }

size_t Calc::getLeftIndex() const {
  std::vector<float> angles;
  angles.reserve(refpoints.size());
  for (const auto& p : refpoints) angles.push_back(getFAngle(p.get()));
  return leftIndexOf(angles);
}

float Calc::getvalues() const {
  const size_t i = getLeftIndex();
  return i < refValues.size() ? refValues[i] : 0;
}
