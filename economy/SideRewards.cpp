/*
 * Gathers the static resets of the side rewards in one call, so that no handle or flag of an
 * earlier session reaches the next.
 */
#include "economy/SideRewards.h"

#include "economy/Calc.h"
#include "economy/DiscountStore.h"
#include "economy/DownLoadReward.h"
#include "economy/PlayTimeGift.h"
#include "economy/PlayTimeGiftStarter.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "economy/multiDiscountStore.h"
#include "shell/DownloadFreeGame.h"
#include "shell/MoreGamesList.h"
#include "shell/MoreGamesNew.h"
#include "shell/SubscribePopup.h"

void resetSideRewardStatics() {
  Spinit::resetStatics();
  Calc::obj = nullptr;
  SpinWheelAnim::obj = nullptr;
  // This and the Spinit reset restore static fields only; the won and spin counts in the
  // preferences stay.
  PlayTimeGift::resetStatics();
  PlayTimeGiftStarter::mee = nullptr;
  DiscountStore::resetStatics();
  multiDiscountStore::resetStatics();
  randomDiscount::RandomDiscOffer = 0;
  DownLoadReward::resetStatics();
  SubscribePopup::resetStatics();
  DownloadFreeGame::resetStatics();
  MoreGamesNew::resetStatics();
  MoreGamesList::CanMoreGamesClick = true;
}
