/*
 * A tap goes to the manager's CloseHelpPopup; without a manager, nothing happens.
 */
#include "tutorial/HelpClose.h"

#include "tutorial/HelpManager.h"

void HelpClose::onMouseUpAsButton() {
  if (HelpManager* m = HelpManager::Instance()) m->CloseHelpPopup();
}
