/*
 * Runs the click callbacks if the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::press() {
  if (isInteractable()) onClick.invoke();
}

}  // namespace engine
