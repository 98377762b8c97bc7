#pragma once
// Pre-level boosters: up to three picked before a level, each putting one special piece into the level's
// starting pieces for one from its stored count. One set of rules for both level-start screens (the
// map's start popup and the older level board): which are unlocked, the count or "+", the pick toggled
// while some are held, and a purchase of three for 25 coins (the count becomes 3).
//
// BoosterStatus is a button of the start popup; BoosterPopup the buy popup it opens when none are held.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace preLevel {
constexpr int kBoosters = 3;
// Stored count of booster `index` (0..2); 0 outside.
int held(int index);
// The highest unlocked level reaches the booster's unlock level (4, 11, 12).
bool unlocked(int index, int unlockedLevel);
bool unlocked(int index);
// Picked for the next level (the pick flag is 1).
bool picked(int index);
void setPicked(int index, bool on);
// The count held in decimal, or "+" when none (and for an index outside 0..2).
std::string countText(int index);
// Pays the price and sets the count to 3; false, with coins and count unchanged, when the coins are short.
bool buy(int index);
}  // namespace preLevel

class BoosterStatus : public engine::Component {
 public:
  int BoosterIndex = 0;
  engine::Ref<engine::GameObject> Unlock;
  engine::Ref<engine::Text> BoostersHaveText;
  engine::Ref<engine::GameObject> Tick;
  engine::Ref<engine::Button> button;

  // Every button of the start popup (the popup's reset deselects them all).
  static std::vector<BoosterStatus*> all();

  void CheckStatus();
  void setStatus(bool status);
  void SetBoosterText();
  void SelectBooster();
  void DeselectBooster();
  // Held: toggles the pick. None held: the start popup gives way to the buy popup, and comes back when
  // the buy popup closes.
  void BoosterClick();

  void awake() override;
  void start() override;
};

class BoosterPopup : public Popup {
 public:
  static constexpr float kOpenWait = 0.5f;
  static constexpr float kRegisterWait = 0.75f;
  static constexpr float kButtonsWait = 0.25f;
  static constexpr float kButtonGap = 0.2f;

  // One-shot: raised once when the popup closes by hand (or after a purchase), then cleared.
  static inline engine::Event<> BoosterPopupCloseEvent;

  static BoosterPopup* Instance();
  BoosterPopup();

  std::vector<engine::Ref<engine::Image>> BoosterIcon;
  engine::Ref<engine::Text> BoosterTitle;
  engine::Ref<engine::Text> BoosterCost;
  engine::Ref<engine::Text> BoosterDescription;
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  std::array<std::string, 3> BoosterNames{"Colour Cake", "Vertical Power", "Horizontal Power"};
  std::array<std::string, 3> BoostersDescriptions{"", "", ""};
  int currentBoosterIndex = 0;

  // Opens on booster `currentBooster` (0..2): refused while another popup is open.
  bool Open(int currentBooster);
  bool Open() { return Open(currentBoosterIndex); }
  void SetBoosterData(int currentBooster);
  // The Buy button: 25 coins for a count of 3; short of coins, to the store and back.
  void PurchaseBooster();
  // The close button and the back key (only while on top).
  void Close() override;
  // By hand (true) the popup leaves the stack and the start popup comes back; false (to the store) it
  // keeps its place.
  void Close(bool checkEvents);

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 protected:
  void followUp() override;

 private:
  engine::Routine reveal(int currentBooster);
  static inline engine::Ref<BoosterPopup> instance_;
};
