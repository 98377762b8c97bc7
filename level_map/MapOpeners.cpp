// The map's conditional popup openers. Each one decides from the progress keys and the configuration
// library's level lists whether its invitation is due at the level the player is on.
#include <algorithm>

#include "economy/multiDiscountStore.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/DownloadFreeGame.h"
#include "shell/MapPopups.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/SubscribePopup.h"
#include "social/ConnectPopUp.h"
#include "social/FBMainMenu.h"
#include "social/FBPopups.h"

using engine::PlayerPrefs;

namespace {

// The configuration's level list holds the level last passed to its page actions.
bool listedNow(const std::vector<int>& levels) {
  return std::find(levels.begin(), levels.end(), gameConfigs::currentLevelNumberU5) != levels.end();
}

template <class P>
bool openPopup() {
  P* popup = P::Instance();
  return popup && popup->Open();
}

bool openDiscount() { return openPopup<multiDiscountStore>(); }

}  // namespace

// An opener's turn of this app start is used up: stored, and remembered for the rest of this visit.
void LevelsController::useOpenTurn() {
  prevOpenCount = gameOpenCount;
  PlayerPrefs::setInt("prevOpenCount", gameOpenCount);
}

namespace {

}  // namespace

bool LevelsController::OpenDiscountPopup() {
  if (GameConfigs2015::mee && GameConfigs2015::DiscountPush) {
    GameConfigs2015::DiscountPush = false;
    return openDiscount();
  }
  const int unlocked = unlockedLevel(1);
  if (unlocked > 20 && DiscCount > 0 && DiscCount % 4 == 0 && prevOpenCount < gameOpenCount &&
      PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, 0) > 0) {
    useOpenTurn();
    return openDiscount();
  }
  return false;
}

bool LevelsController::OpenRatePopup() {
  const gameConfigs* config = gameConfigs::mee.get();
  if (!config || !listedNow(config->ratingPopupInThisLevels)) return false;
  if (PlayerPrefs::getString(RatePopup::RATED_KEY, "") != "false") return false;
  return openPopup<RatePopup>();
}

bool LevelsController::OpenSharePopup() {
  if (unlockedLevel(1) % 10 != 0 || prevOpenCount >= gameOpenCount) return false;
  useOpenTurn();
  return openPopup<SharePopup>();
}

bool LevelsController::OpenRemoveAdsPopup() {
  const gameConfigs* config = gameConfigs::mee.get();
  if (!config || !listedNow(config->RemoveAdsPopupInThisLevels)) return false;
  return openPopup<RemoveAdsPopup>();
}

bool LevelsController::OpenSubscribePopup() {
  const gameConfigs* config = gameConfigs::mee.get();
  if (!config || !listedNow(config->SubscribePopupInThisLevels) || PlayerPrefs::hasKey("SubscribeStatus"))
    return false;
  SubscribePopup* popup = SubscribePopup::Instance();
  return popup && popup->Open(false);
}

bool LevelsController::OpenConnectPopup() {
  if (gameOpenCount < 2 || prevOpenCount >= gameOpenCount) return false;
  useOpenTurn();
  // The booster announcement follows whichever popup this opens, when it closes.
  if (gameOpenCount % 2 == 1) {
    multiDiscountStore::ClosePopupEvent.add(this, &LevelsController::BoosterUnlockWithDelay);
    return openDiscount();
  }
  if (FBMainMenu::IsFBPopupOpened) return false;
  // A logged-in player is asked to invite friends; anyone else to connect.
  if (FBMainMenu::IsLoggedIn) {
    // The friends popup holds the turn like the others: its close goes on with the chain (the move to the
    // next level a won level's Next asked for), or the map would stay locked for the visit.
    FBPopups::ClosePopupEvent.add(this, &LevelsController::BoosterUnlockWithDelay);
    if (FBPopups::OpenFor(true)) return true;
    FBPopups::ClosePopupEvent.remove(this, &LevelsController::BoosterUnlockWithDelay);
    return false;
  }
  ConnectPopUp::ClosePopupEvent.add(this, &LevelsController::BoosterUnlockWithDelay);
  return openPopup<ConnectPopUp>();
}

bool LevelsController::OpenFreeGamePopup() {
  const gameConfigs* config = gameConfigs::mee.get();
  if (!config || !config->FreeGamePopupInThisLevels) return false;
  const std::vector<int>& levels = *config->FreeGamePopupInThisLevels;
  const auto at = std::find(levels.begin(), levels.end(), gameConfigs::currentLevelNumberU5);
  if (at == levels.end()) return false;
  const auto i = static_cast<size_t>(at - levels.begin());
  const auto& links = GameConfigs2015::allFreegamesLinkData;
  if (i >= links.size() || gameConfigs::isGameInstalled(links[i])) return false;
  DownloadFreeGame* popup = DownloadFreeGame::Instance();
  return popup && popup->Open(static_cast<int>(i));
}

bool LevelsController::openArrivalOffer() {
  if (OpenDiscountPopup()) {
    multiDiscountStore::ClosePopupEvent.add(this, &LevelsController::BoosterUnlockWithDelay);
    return true;
  }
  // An odd start's discount hands the turn on by itself.
  if (OpenConnectPopup()) return true;
  if (OpenSubscribePopup()) {
    SubscribePopup::ClosePopupEvent.add(this, &LevelsController::BoosterUnlockWithDelay);
    return true;
  }
  if (OpenFreeGamePopup()) {
    DownloadFreeGame::ClosePopupEvent.add(this, &LevelsController::BoosterUnlockWithDelay);
    return true;
  }
  return false;
}

void LevelsController::showRatePopup() { engine::log::info("showRatePopup"); }
