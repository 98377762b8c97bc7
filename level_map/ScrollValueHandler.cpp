/*
 * Reacts to a change of the base slider: a latch lets the avatar be placed once, then the value
 * goes to the followers.
 */
#include "level_map/ScrollValueHandler.h"

#include "engine/ui/Slider.h"
#include "level_map/LevelsController.h"

void ScrollValueHandler::ValueChanged() {
  engine::Slider* base = BaseScrollbar.get();
  if (!base) return;
  if (!cameAlready && base->value() == 0) {
    cameAlready = true;
    if (LevelsController* map = LevelsController::Instance()) map->SetPlayerPositon();
  }
  for (auto& s : Scrollbars)
    if (engine::Slider* follower = s.get()) follower->setValue(base->value());
}
