/*
 * Works out from the stored highest level which boosters are usable and switches the frames that
 * mark a selected one. awake publishes the strip in obj, rebuilds the static flags and hides every
 * frame. The flags are shared by the whole program, so they are reset before each rebuild.
 */
#include "economy/BoosterStrip.h"

#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
struct Unlock {
  int above;  // usable once the highest unlocked level is above this
  const char* key;
  bool* enabled;
};
// The five unlockable boosters in unlock order; each needs the one before.
const Unlock kUnlocks[] = {
    {0, "IsLolipopUnlocked", &BoosterStrip::LolyPopEnabled},
    {5, "IsChacoplusUnlocked", &BoosterStrip::ChacoPlusEnabled},
    {8, "IsGridUnlocked", &BoosterStrip::ChacoGridEnabled},
    {10, "IsMagicUnlocked", &BoosterStrip::MagicStickEnabled},
    {13, "IsSwapUnlocked", &BoosterStrip::FreeSwitchEnabled},
};

void hide(const engine::Ref<GameObject>& g) {
  if (GameObject* o = g.get()) o->setActive(false);
}
}  // namespace

void BoosterStrip::awake() {
  obj = this;
  enableUnlocked();
  hide(lolipopanim);
  HiLightDownToNorm();
}

void BoosterStrip::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void BoosterStrip::enableUnlocked() {
  // The rocket and colour changer flags have no row in kUnlocks, so they stay false here even in
  // challenge mode.
  for (bool* flag : {&LolyPopEnabled, &MagicStickEnabled, &RocketHEnabled, &RocketVEnabled, &ChacoPlusEnabled,
                     &FreeSwitchEnabled, &ChacoGridEnabled, &ColorChangerEnabled})
    *flag = false;
  noOfboostersUnlocked = 0;
  const int unlocked = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  for (const Unlock& u : kUnlocks) {
    // Stopping at the first miss needs the rows in ascending order. Level 9 passes 0, 5 and 8 but
    // not 10, so three boosters are enabled.
    if (unlocked <= u.above) break;
    PlayerPrefs::setInt(u.key, 1);
    *u.enabled = true;
    ++noOfboostersUnlocked;
  }
  // Challenge mode lends all five: neither the stored unlock keys nor noOfboostersUnlocked change.
  if (LevelsController::IsChallengeMode)
    for (const Unlock& u : kUnlocks) *u.enabled = true;
}

void BoosterStrip::HiLightDownToNorm() {
  for (auto& frame : highlights) hide(frame);
}

// Frames pair with names by position, so highlights must keep this order and hold no more than
// eight. Frames already lit stay lit; HiLightDownToNorm clears them.
void BoosterStrip::HiLightIcon(const std::string& pwr) {
  const std::string* names[] = {&StoreManager::LOLYPOP,        &StoreManager::MAGICBALL,  &StoreManager::ROCKET_H,
                                &StoreManager::ROCKET_V,       &StoreManager::CHOCO_PLUS_PWR, &StoreManager::FREESWITCH,
                                &StoreManager::CHOCOGRID,      &StoreManager::COLORCHANGER};
  for (size_t i = 0; i < highlights.size(); ++i)
    if (*names[i] == pwr)
      if (GameObject* frame = highlights[i].get()) frame->setActive(true);
}

void BoosterStrip::resetStatics() {
  obj = nullptr;
  for (bool* flag : {&LolyPopEnabled, &MagicStickEnabled, &RocketHEnabled, &RocketVEnabled, &ChacoPlusEnabled,
                     &FreeSwitchEnabled, &ChacoGridEnabled, &ColorChangerEnabled})
    *flag = false;
}
