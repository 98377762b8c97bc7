#pragma once
// The in-level booster buttons: which booster is armed, shared by the strip and the board input.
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

  void start() override;

  static void resetStatics();
};
