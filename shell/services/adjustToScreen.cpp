/*
 * Multiplies world x, and on request the local scale, by the shared aspect multiplier. A fitter
 * must have measured first, since a multiplier of 0 moves x to 0.
 */
#include "shell/services/adjustToScreen.h"

#include "engine/core/GameObject.h"
#include "shell/services/UIResolutionSet.h"

void adjustToScreen::start() {
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  p.x = UIResolutionSet::newPosX(p.x);
  t->setPosition(p);
  engine::Vector3 s = t->localScale();
  // ShouldScale wins when both flags are set, so y then keeps its scale.
  if (ShouldScale) {
    s.x = UIResolutionSet::newScaleValue(s.x);
  } else if (scalexy) {
    s.x = UIResolutionSet::newScaleValue(s.x);
    s.y = UIResolutionSet::newScaleValue(s.y);
  }
  t->setLocalScale(s);
}
