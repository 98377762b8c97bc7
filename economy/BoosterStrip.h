#pragma once
// The in-level booster strip: which boosters this level offers, and the highlight frame of the armed one.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class BoosterStrip : public engine::Component {
 public:
  static inline engine::Ref<BoosterStrip> obj;
  static inline bool LolyPopEnabled = false;
  static inline bool MagicStickEnabled = false;
  static inline bool RocketHEnabled = false;
  static inline bool RocketVEnabled = false;
  static inline bool ChacoPlusEnabled = false;
  static inline bool FreeSwitchEnabled = false;
  static inline bool ChacoGridEnabled = false;
  static inline bool ColorChangerEnabled = false;

  // Highlight frames by booster index (StoreManager's order).
  std::array<engine::Ref<engine::GameObject>, 8> highlights;
  // The lollipop hammer's effect object.
  engine::Ref<engine::GameObject> lolipopanim;
  int noOfboostersUnlocked = 0;

  // Hides the eight highlight frames.
  void HiLightDownToNorm();
  // Shows the frame of that booster.
  void HiLightIcon(const std::string& pwr);
  // Which boosters this level offers, from the highest unlocked level (all five in a daily challenge).
  void enableUnlocked();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();
};
