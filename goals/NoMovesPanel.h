#pragma once
// The out-of-moves (or out-of-time) popup: offers 5 more moves or 15 more seconds for coins. It pauses the
// level while open; continuing buys and resumes, closing loses the level, too few coins send the player to
// the store and the popup comes back when the store closes.
#include <string>

#include "engine/core/Object.h"
#include "shell/services/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class NoMovesPanel : public Popup {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Description;
  // The price label; its text is the scene's.
  engine::Ref<engine::Text> CostText;
  engine::Ref<engine::Text> CoinsText;
  // Clock icon shown on timed levels.
  std::string TimerImage = "plus_time";

  // The popup of the scene, found, or made if the scene left it to be made, on first use; null when the
  // scene has none.
  static NoMovesPanel* Instance();
  // The popup if it has been made and woken (as an open one has): asking whether it is open need neither
  // make it nor look through every object, as a bot asks on every frame.
  static NoMovesPanel* made();

  NoMovesPanel();

  // Opens the offer (nothing while another modal popup is open).
  void Open() { Popup::Open(); }
  void SetValues();
  // Closes the popup when it is the top one; with callLevelFail the level is lost.
  void Close(bool callLevelFail);
  // Close(true): the back key and the close button.
  void Close() override { Close(true); }
  // The closing animation; the popup stays on the popup stack.
  void CloseTween() { hideKeepingPlace(); }
  // The continue button: buy on the goal checker of the board in play.
  void ContinuePlaying();
  // Too few coins: hide, open the store, come back when it closes.
  void OpenStore();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 protected:
  void opened() override;
  void followUp() override;

 private:
  static inline engine::Ref<NoMovesPanel> _instance;
  bool loseOnClose_ = false;
};
