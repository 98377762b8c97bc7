/*
 * Handles taps on the booster buttons and the purchase that can follow. The state is static and in
 * two parts: selectedPowerIs names the last booster tapped, and clickcount says whether it is
 * really armed. tap writes both, and ConformPurchasesBooster later buys whatever the name still
 * holds, so the name has to survive until the popup is answered.
 */
#include "economy/inlevel/Extrapack_btns.h"

#include <algorithm>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/ScreenCalls.h"
#include "economy/inlevel/BoosterKinds.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/counts/StoreManager.h"
#include "effects/LolipopAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/ZorbEvents.h"

void Extrapack_btns::start() {
  clickcount.assign(8, 0);
  selectedPowerIs = "None";
}

void Extrapack_btns::onMouseUpAsButton() { tap(gameObject()->name); }

void Extrapack_btns::clearSelections() {
  if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightDownToNorm();
  clickcount.assign(8, 0);
}

void Extrapack_btns::commonCodeForPowerUps() {
  if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightDownToNorm();
  if (ExtraPack* pack = ExtraPack::mee.get()) pack->updatePowerpackText();
  clearSelections();
}

// Both parts must agree, because a tap on a locked or used-up booster also sets the name but
// raises no flag.
bool Extrapack_btns::armed(const std::string& name) {
  const boosters::Booster* b = boosters::byId(name);
  return b && selectedPowerIs == name && static_cast<size_t>(b->index) < clickcount.size() &&
         clickcount[static_cast<size_t>(b->index)] >= 1;
}

void Extrapack_btns::tap(const std::string& name) {
  WinningConditions* goals = BrixUtils::wc.get();
  if ((goals && goals->isGameOver) || GameManager::gamePaused) return;
  // Stored before the checks below, since the buy popup opened from here carries only a slot and
  // the purchase reads this name.
  selectedPowerIs = name;
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Button);
  const boosters::Booster* b = boosters::byId(name);
  // The boosters the strip never offers: the selection stands and the board refuses it.
  if (!b || b->slot < 0) return;
  if (clickcount.size() < 8) clickcount.resize(8, 0);
  int& flag = clickcount[static_cast<size_t>(b->index)];
  // The lock is tested before the count, so a locked booster opens the lock popup even when some
  // are in stock.
  if (!*b->enabled) {
    if (ScreenCalls::showBoosterLock) ScreenCalls::showBoosterLock(b->slot);
  } else if (ExtraPack::count(b->index) < 1) {
    if (ScreenCalls::openBoosterBuy) ScreenCalls::openBoosterBuy(b->slot);
    // Clears the flags and highlights but leaves selectedPowerIs, which the purchase needs.
    commonCodeForPowerUps();
  } else if (flag < 1) {
    // Clearing comes first because it zeroes every flag. With booster 0 armed, a tap on booster 1
    // drops flag 0 and then raises flag 1; in the other order nothing would stay armed.
    clearSelections();
    flag = 1;
    if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightIcon(name);
  } else {
    // Counterpart of the ShowInBoard call that HiLightIcon makes when the lollipop is armed.
    if (b->index == 0)
      if (LolipopAnim* hammer = LolipopAnim::Instance()) hammer->ShowOutBoard();
    if (name == StoreManager::FREESWITCH) {
      ExtraPack::Switchfreely = false;
      engine::log::info("Free Switch Deactivated..");
    }
    selectedPowerIs = "None";
    clearSelections();
  }
}

bool Extrapack_btns::ConformPurchasesBooster() {
  const boosters::Booster* b = boosters::byId(selectedPowerIs);
  bool bought = false;
  // Paid only when the pack can be added: a count the level has not loaded takes no coins.
  if (b && static_cast<size_t>(b->index) < ExtraPack::powerPacks.size()) {
    // pay both checks and takes the coins, so it must run only once per purchase. On false the
    // counts are untouched, and the early return skips closeBoosterBuy.
    if (b->pay()) {
      // Adds to at least 0: a count of 2 becomes 5, and -1 becomes 3.
      ExtraPack::powerPacks[static_cast<size_t>(b->index)] =
          std::max(0, ExtraPack::powerPacks[static_cast<size_t>(b->index)]) + 3;
      bought = true;
      ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, *b->id);
      if (ExtraPack* pack = ExtraPack::mee.get()) pack->updatePowerpackText();
    } else {
      StoreManager::saveBoosterArray(ExtraPack::powerPacks);
      if (ScreenCalls::openBoosterStore) ScreenCalls::openBoosterStore();
      return false;
    }
  }
  StoreManager::saveBoosterArray(ExtraPack::powerPacks);
  if (ScreenCalls::closeBoosterBuy) ScreenCalls::closeBoosterBuy(false);
  return bought;
}

void Extrapack_btns::resetStatics() {
  selectedPowerIs = "None";
  clickcount.assign(8, 0);
  powerOnpanel = "None";
}
