#pragma once
// The in-level booster strip: which boosters this level offers, the highlight frame of the armed one, and
// the wiggle of one offered booster's icon as a hint while the level runs out of moves or time.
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
  // Booster icons by booster index. The hint turns the icon's grandparent (the icon sits two levels below
  // the object that turns), or the icon itself when it has no grandparent.
  std::array<engine::Ref<engine::GameObject>, 8> icons;
  // By booster index: the background a slot shows while disabled, and its count text.
  std::array<engine::Ref<engine::GameObject>, 8> disabledBackgrounds;
  std::array<engine::Ref<engine::GameObject>, 8> countTexts;
  // The lollipop hammer's effect object, and the template of its impact effect.
  engine::Ref<engine::GameObject> lolipopanim;
  engine::Ref<engine::GameObject> lolipopanimeffect;
  // The confirm box of a pack purchase, hidden when the strip is made.
  engine::Ref<engine::GameObject> buyConformBox;
  // How many of the five unlockable boosters the player's progress has unlocked.
  int noOfboostersUnlocked = 0;
  // Hint index (unlock order: 0 lollipop, 1 caramel, 2 grid, 3 magic, 4 swap) of the icon that wiggles.
  int randBooster = 0;
  // Whole moves or seconds of the last hint request.
  int previousMoves = 0;

  // Ends the pause and hides the purchase's confirm box.
  void HidePurchaseConform();
  // Hides the eight highlight frames.
  void HiLightDownToNorm();
  // Shows the frame of that booster.
  void HiLightIcon(const std::string& pwr);
  // Which boosters this level offers, from the highest unlocked level (all five in a daily challenge).
  void enableUnlocked();
  // The hint: a new unlocked booster is picked whenever the whole part of `moves` changes, and its icon
  // wiggles until StopAnimating. Nothing when no booster is unlocked.
  void animateBooster(float moves);
  // Stops every hint wiggle and stands the icons straight.
  void StopAnimating();
  // A slot's look: disabled shows its background, hides its count and fades its icon to 0.3; enabled
  // the reverse.
  void showEnabled(int booster, bool enabled);

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void wiggle(int hint);
  // The object the current wiggle turns, so it can be stopped even once its icon is gone.
  engine::Ref<engine::GameObject> turning_;
};
