/*
 * Combines the control's own switch, its active state and its groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::effectiveInteractable(gameObject());
}

}  // namespace engine
