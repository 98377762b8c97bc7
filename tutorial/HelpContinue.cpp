/*
 * A tap goes to the manager's HideHelpPopup, if one is found.
 */
#include "tutorial/HelpContinue.h"

#include "tutorial/HelpManager.h"

void HelpContinue::onMouseUpAsButton() {
  if (HelpManager* m = HelpManager::Instance()) m->HideHelpPopup();
}
