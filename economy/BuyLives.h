#pragma once
// The lives page of the level map, and the labels that show the life count and the countdown to the next
// life. The page refills five lives for 100 coins (by way of the coin store when coins are short) or gives
// one life for a rewarded video.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/Popup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UpdateLives : public engine::Component {
 public:
  // Interface texts when true, text meshes otherwise.
  bool isText = true;
  // The countdown lines stay empty while the lives are full, where the count beside them already says so.
  bool timerEmptyWhenFull = false;
  std::vector<engine::Ref<engine::GameObject>> TimerTexts;
  std::vector<engine::Ref<engine::GameObject>> LivesTexts;

  // "MM : SS", each padded with "0" to two digits.
  static std::string countdownText(int totalSeconds);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void UpdateTimerTextsEventHandler(int totalseconds);
  void HandleUpdateLivesTextEvent(int lives);

 private:
  void refreshLives();
  static void setText(engine::GameObject* object, const std::string& text, bool isText);
};

class BuyLives : public Popup {
 public:
  static constexpr int kRefillPrice = 100;
  static constexpr float kVideoButtonRest = 15;
  static inline const std::string kLivesFull = "生命已经满了！";
  static inline const std::string kLifeGiven = "生命值 +1";

  // One-shot: raised once when the page closes for good (not on the way to the store), then cleared.
  static inline engine::Event<> CloseEvent;

  static BuyLives* Instance();
  // Opens the scene's page, when it has one.
  static void OpenPage();

  BuyLives();

  engine::Ref<engine::Button> VideoButton;
  // The page's buttons in the order they pop in, and the close button punched as the page closes.
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  engine::Ref<engine::GameObject> CloseBtn;
  static constexpr float kButtonsWait = 0.25f;
  static constexpr float kButtonGap = 0.2f;

  void OpenLivesPage();
  void PurchaseLives();
  void ShowVideoAd();
  // The close button and the back key.
  void HideLivesPage() { HideLivesPage(false); }
  // willBeOpened: the store takes over and brings the page back when it closes.
  void HideLivesPage(bool willBeOpened);
  void Close() override { HideLivesPage(false); }

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 protected:
  void followUp() override;

 private:
  engine::Routine ShowButtons(float waitTime);
  void animateButton(engine::GameObject* button);
  void disInteractiveButton(float waitTime);
  void EnableVideoButton();
  static void tip(const std::string& text);
  static inline engine::Ref<BuyLives> instance_;
};
