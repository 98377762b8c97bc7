/*
 * Makes the handlers of two components callable by name; closing deactivates the popup's object
 * rather than destroying it, so it can be shown again.
 */
#include "shell/UpdatePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "social/InitializeParseUser.h"

UpdatePopup::UpdatePopup() {
  expose("Close", &UpdatePopup::Close);
  expose("UpdateGame", &UpdatePopup::UpdateGame);
}

void UpdatePopup::Close() { gameObject()->setActive(false); }

void UpdatePopup::UpdateGame() { InitializeParseUser::storeAnlyticsData("updating"); }

CBMessages::CBMessages() { expose("showInterstitial", &CBMessages::showInterstitial); }
