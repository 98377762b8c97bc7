#pragma once
// The three popups of the strip's boosters, each for one strip slot (0..4: lollipop, chocolate plus,
// chocolate grid, colour bomb, free switch):
// - BoosterBuyPanel (level): a pack of three of a booster that ran out, for coins; short of coins it
//   hands over to the store and comes back on the same slot when the store closes.
// - BoosterLockPopup (level): at which level a booster not yet unlocked becomes usable.
// - BoosterUnlockPanel (map): a booster just unlocked, once; closing it goes on with the map's chain.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "shell/services/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// What the three show of a slot: the icon, the name and (where there is one) the description.
class BoosterPopupBase : public Popup {
 public:
  explicit BoosterPopupBase(PopupStyle s) : Popup(s) {}
  // The five icons by slot.
  std::vector<std::string> BoosterSprites{"booster_lollipop", "hpiece_2", "bomb_0", "colorbomb", "booster_swap"};
  engine::Ref<engine::Image> BoosterIcon;
  engine::Ref<engine::Text> BoosterTitle;
  engine::Ref<engine::Text> BoosterDescription;

 protected:
  // Names and descriptions refreshed from the language table (keys prefix1..5); a key the table does not
  // have keeps the text there was.
  static void refreshTexts(const char* namePrefix, const char* descriptionPrefix);
  void showSlot(int slot);
};

class BoosterBuyPanel : public BoosterPopupBase {
 public:
  static BoosterBuyPanel* Instance();
  BoosterBuyPanel();

  engine::Ref<engine::Text> BoosterCost;
  engine::Ref<engine::Text> CoinsText;
  int CurrentBoosterIndex = 0;

  // Shows the slot's offer and pauses the level; false when another popup is open.
  bool Open(int currentBooster);
  // The store's way back: the same slot again.
  bool Open() { return Open(CurrentBoosterIndex); }
  void SetBoosterData(int currentBooster);
  // The Buy button.
  void BoosterPurchase();
  // Short of coins: the store over this panel, which comes back when the store closes.
  void OpenStore();
  // With events (the way to the store) the panel hides and keeps its place, the selection and the pause;
  // without, it closes: selection cleared, the level resumes.
  void Close(bool hasEvents);
  void Close() override { Close(false); }

  void awake() override;
  void onDestroy() override;

 protected:
  void followUp() override;

 private:
  static inline engine::Ref<BoosterBuyPanel> instance_;
};

class BoosterLockPopup : public BoosterPopupBase {
 public:
  static BoosterLockPopup* Instance();
  BoosterLockPopup();

  engine::Ref<engine::Text> BoosterUnlockText;

  // The slot's name, icon and "<unlcklvl text> <level>"; nothing while the older board's help shows or
  // another popup is open.
  bool ShowBoosterLockpopup(int index);
  void HideBoosterLockpopup() { Close(); }
  // The line under the name: the language's text, a blank and the unlock level.
  static std::string unlockLine(int slot);

  void awake() override;
  void onDestroy() override;

 protected:
  void followUp() override;

 private:
  static inline engine::Ref<BoosterLockPopup> instance_;
};

class BoosterUnlockPanel : public BoosterPopupBase {
 public:
  static BoosterUnlockPanel* Instance();
  BoosterUnlockPanel();

  // Opens at any time (no open mark, no pause) with the slot's name, icon and description.
  void Open(int currentBooster);
  void SetBoosterData(int currentBooster);

  void awake() override;
  void onDestroy() override;

 protected:
  // Goes on with the map's chain: the next level's start popup, or the move to the next level.
  void followUp() override;

 private:
  static inline engine::Ref<BoosterUnlockPanel> instance_;
};
