/*
 * Gives the three map popups their actions. Each constructor chooses a popup style and exposes its
 * button's handler by name. Rating and buying close the popup themselves, while a share leaves it
 * open and pays its coins once, guarded by a stored flag.
 */
#include "shell/MapPopups.h"

#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/languageSetup.h"

using engine::PlayerPrefs;

RatePopup::RatePopup() : MapPopup(popupStyles::Rate) { expose("RateNow", &RatePopup::RateNow); }

void RatePopup::opened() {
  MapPopup::opened();
  engine::Text* text = HelpText.get();
  if (!text) return;
  languageSetup* lang = languageSetup::ensure();
  // Language index 1 takes the configured wording; other indexes look up "ratedesc" in the
  // language set.
  text->text = lang->selectedLanguageIndex == 1 ? gameConfigs::rateText : lang->getNsetText("ratedesc");
}

void RatePopup::RateNow() {
  PlayerPrefs::setString(RATED_KEY, "true");
  Close();
}

RemoveAdsPopup::RemoveAdsPopup() : MapPopup(popupStyles::RemoveAds) {
  expose("Purchase", &RemoveAdsPopup::purchaseButton);
}

bool RemoveAdsPopup::Purchase() {
  bool paid = Store::BuyProduct(0);
  Close();
  return paid;
}

SharePopup::SharePopup() : MapPopup(popupStyles::Share) { expose("AddCoins", &SharePopup::shareButton); }

bool SharePopup::AddCoins(int coins) {
  if (PlayerPrefs::getInt(SHARE_KEY, 0) == 1) {
    engine::log::info("share: the share reward was paid already");
    return false;
  }
  // No service and a failed share end alike: the flag stays unset, so a later share can still pay.
  if (!shareService || !shareService()) {
    engine::log::info("share: nothing was shared; no coins");
    return false;
  }
  StoreManager::AddCoins(coins, true);
  PlayerPrefs::setInt(SHARE_KEY, 1);
  return true;
}
