/*
 * Builds the booster table on the first call and answers lookups with a linear search over its
 * eight rows. A hit is a pointer into that one static table, so it stays valid and callers never
 * free it; a miss is null.
 */
#include "economy/inlevel/BoosterKinds.h"

#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/counts/StoreManager.h"

namespace boosters {

const std::array<Booster, 8>& all() {
  // Rows hold addresses, not values: a flag that BoosterStrip changes later is seen through the
  // pointer without rebuilding the table.
  static const std::array<Booster, 8> table{{
      {&StoreManager::LOLYPOP, 0, &BoosterStrip::LolyPopEnabled, 5, 0, &StoreManager::GET_LOLYPOP},
      {&StoreManager::MAGICBALL, 1, &BoosterStrip::MagicStickEnabled, 9, 3, &StoreManager::GET_MAGICALBALL},
      {&StoreManager::ROCKET_H, 2, &BoosterStrip::RocketHEnabled, -1, -1, &StoreManager::GETROWCLEAR_BOOSTER},
      {&StoreManager::ROCKET_V, 3, &BoosterStrip::RocketVEnabled, -1, -1, &StoreManager::GETCOLUMNCLEAR_BOOSTER},
      {&StoreManager::CHOCO_PLUS_PWR, 4, &BoosterStrip::ChacoPlusEnabled, 7, 1, &StoreManager::GET_CHOCOPLUSPOWER},
      {&StoreManager::FREESWITCH, 5, &BoosterStrip::FreeSwitchEnabled, 6, 4, &StoreManager::GET_FREESWITCH},
      {&StoreManager::CHOCOGRID, 6, &BoosterStrip::ChacoGridEnabled, 8, 2, &StoreManager::GET_CHOCOGRID},
      {&StoreManager::COLORCHANGER, 7, &BoosterStrip::ColorChangerEnabled, -1, -1, &StoreManager::GET_COLORCHANGER},
  }};
  return table;
}

const Booster* byId(const std::string& id) {
  for (const Booster& b : all())
    if (*b.id == id) return &b;
  return nullptr;
}

const Booster* byIndex(int index) {
  for (const Booster& b : all())
    if (b.index == index) return &b;
  return nullptr;
}

const Booster* bySlot(int slot) {
  // Three rows share slot -1, so without this guard bySlot(-1) would return ROCKET_H, the first of
  // them, instead of null.
  if (slot < 0) return nullptr;
  for (const Booster& b : all())
    if (b.slot == slot) return &b;
  return nullptr;
}

bool available(const Booster& b) { return *b.enabled && ExtraPack::count(b.index) > 0; }

}  // namespace boosters
