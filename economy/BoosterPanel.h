#pragma once
// The older level-start board's booster panel. A "Plus" under one of the board's three slots names its
// booster by its parent ("ColorBomb", "HR_Power", "VR_Power"): with none held the board gives way to the
// panel's offer (three for 25 coins, by the same pre-level rules as the start popup); with some held the
// slot's pick flips. Buying takes the coins once and shows the new count on the board; short of coins (or
// already holding some) the panel and the board close toward the older store page.
//
// BoosterPannelCam is the panel's camera holder; BosterPannelMove slides the panel's pages by its arrows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class BoosterPanel : public engine::Component {
 public:
  static inline engine::Ref<BoosterPanel> obj;
  // The booster button last tapped ("" at start).
  static inline std::string selectedButton;

  static constexpr int kPrice = 25;
  static constexpr float kShowSeconds = 0.6f;
  static constexpr float kHideSeconds = 0.3f;
  static constexpr float kThenSeconds = 1;

  // One booster button of the board: its stored booster (0..2), its slot on the board (1..3), its title.
  struct Row {
    const char* button;
    int booster;
    int slot;
    const char* title;
  };
  // The row of a button name; null for any other name.
  static const Row* rowOf(const std::string& button);

  engine::Ref<engine::GameObject> boostername_title;
  engine::Ref<engine::GameObject> booster1, booster2, booster3;
  engine::Ref<engine::GameObject> TotalCoins;
  engine::Ref<engine::GameObject> bg, closebtn;

  BoosterPanel();
  void awake() override;
  void onDestroy() override;

  void DisplayBooster(std::string BoosterName);
  void PurchaseBooster();
  void HidePanel(bool isPurchased, bool isOpenedBuyCoins);
  void HideSelectBooster();
  void ShowPanel();
  void PurchaseDonePage();
  void showpopup();
  void Showstore();
  static void ResetValues();

  // The panel on screen (shown and not on its way out).
  bool isShowing() const { return showing_; }

  static void resetStatics();

 private:
  void showCoins();
  engine::GameObject* pictureOf(const Row& row) const;
  bool showing_ = false;
};

class BoosterPannelCam : public engine::Component {
 public:
  static inline engine::Ref<BoosterPannelCam> obj;
  static constexpr int kLayer = 10;
  void start() override { obj = this; }
  void onDestroy() override;
  // Puts its object and everything below it on the panel's drawing layer.
  void AfterHelp();
};

class BosterPannelMove : public engine::Component {
 public:
  static constexpr float kRightX = -17.4f;
  static constexpr float kLeftX = 5.7f;
  static constexpr float kSeconds = 0.5f;
  engine::Ref<engine::GameObject> AllBoosterPannel;
  void onMouseDown() override;
};
