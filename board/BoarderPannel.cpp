/*
 * Sets the frame's sprite once, in start; without a list, or with a theme index outside it,
 * nothing changes.
 */
#include "board/BoarderPannel.h"

#include "effects/PetAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void BoarderPannel::start() {
  const int theme = PetAnimation::Bgindex;
  if (!pannels || theme < 0 || theme >= static_cast<int>(pannels->size())) return;
  if (auto* look = gameObject()->getComponent<engine::SpriteRenderer>())
    look->sprite = (*pannels)[static_cast<size_t>(theme)];
}
