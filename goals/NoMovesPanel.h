#pragma once
// The out-of-moves (or out-of-time) popup: offers 5 more moves or 15 more seconds for coins. It pauses the
// level while open; continuing buys and resumes, closing loses the level, too few coins send the player to
// the store and the popup comes back when the store closes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class NoMovesPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Description;
  // The price label; its text is the scene's.
  engine::Ref<engine::Text> CostText;
  engine::Ref<engine::Text> CoinsText;
  // Clock icon shown on timed levels.
  std::string TimerImage = "plus_time";
  // The popup's own image, a dark tint whose alpha is animated.
  engine::Ref<engine::Image> localTint;

  static constexpr float kTintAlpha = 0.75f;

  // The popup of the scene, found on first use; null when the scene has none.
  static NoMovesPanel* Instance();

  NoMovesPanel();

  void Open();
  void SetValues();
  // Closes the popup when it is the top one; with callLevelFail the level is lost.
  void Close(bool callLevelFail);
  // Close(true): the back key and the close button.
  void Close();
  // The closing animation; the popup stays on the popup stack.
  void CloseTween();
  void Deactive();
  void ActiveTint();
  void ChangeAlpha(float currentAlpha);
  // The continue button: buy on the goal checker of the board in play.
  void ContinuePlaying();
  // Too few coins: hide, open the store, come back when it closes.
  void OpenStore();

  bool isOpen() const { return open_; }

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void animateIn();
  static inline engine::Ref<NoMovesPanel> _instance;
  bool open_ = false;
};
