#pragma once
// The wheel's geometry: which segment stands at the fixed pointer. Each segment has a reference point
// that turns with the wheel; the one at the smallest angle from the pointer (turning the way the angles
// grow) is the segment shown, and of equal angles the later one in the list.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class Calc : public engine::Component {
 public:
  static inline engine::Ref<Calc> obj;

  std::vector<engine::Ref<engine::Transform>> refpoints;
  std::vector<float> refValues;
  engine::Ref<engine::Transform> centerpoint;
  engine::Ref<engine::Transform> Targetpoint;
  float adoffset = 0;

  // The angle of a point about the centre, in degrees within [0, 360).
  static float angleOf(engine::Vector2 centre, engine::Vector2 point);
  // The index of the smallest angle, the later one of equal angles; 0 for an empty list.
  static size_t leftIndexOf(const std::vector<float>& angles);

  float getFAngle(const engine::Transform* t) const;
  size_t getLeftIndex() const;
  float getDiff(size_t i) const;
  // The multiplier of the segment at the pointer (0 when the wheel has no segments).
  float getvalues() const;

  void start() override;
  void onDestroy() override;

 private:
  engine::Vector2 centre() const;
};
