#pragma once
// The in-level booster buttons: which booster is armed, shared by the strip and the board input. A tap on a
// button (its object's name is its booster's identifier) opens the lock popup for a booster not yet
// unlocked, the buy popup for one that ran out, else arms it (one at a time) or disarms it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Extrapack_btns : public engine::Component {
 public:
  // The armed booster's identifier (StoreManager's names), or "None" or empty when none is armed.
  static inline std::string selectedPowerIs = "None";
  // Armed flag per booster, by booster index.
  static inline std::vector<int> clickcount = std::vector<int>(8, 0);
  static inline std::string powerOnpanel = "None";

  static void ClearPurchases() { selectedPowerIs = "None"; }
  // Hides the strip's highlights and disarms every booster; the selection stays.
  static void clearSelections();
  // After a booster use: highlights off, labels refreshed, every booster disarmed.
  static void commonCodeForPowerUps();
  // The tap on the button of booster `name`: ignored while the level is over or paused.
  static void tap(const std::string& name);
  // The buy popup's Buy: a pack of three of the selected booster, paid once. Short of coins nothing
  // changes and the store opens over the popup; bought (or nothing to buy) the popup closes. True when
  // bought.
  static bool ConformPurchasesBooster();
  // The selected booster is armed (its flag set).
  static bool armed(const std::string& name);

  void onMouseUpAsButton() override;
  void start() override;

  static void resetStatics();
};
