#pragma once
// What the two result pages share: a panel with the level line, buttons that appear one after the other,
// a character beside the panel and the friends' strip under it. Each is a popup of the stack that opens
// when it is shown and never shrinks away: every road leaves the scene behind the closing cover of the
// board in play (once), and the next scene clears the open mark.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// How a button pops into view: shown at full size with a tilt, scaled in from 0, then punched.
struct ButtonPop {
  float scaleSeconds = 0.2f;
  float punchDelay = 0.25f;
  float punchSeconds = 1.2f;
  float tiltDegrees = 0;
};
void popInButton(engine::GameObject* button, const ButtonPop& pop);

class ResultPage : public Popup {
 public:
  static constexpr float kLeaveDelay = 0.5f;
  static constexpr float kButtonGap = 0.2f;
  static constexpr float kPanelScale = 0.8f;
  static constexpr float kStripDrop = 100;
  static constexpr float kStripSeconds = 0.3f;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> LevelNo;
  engine::Ref<engine::Button> mapButton;
  engine::Ref<engine::Button> replayButton;
  // The visible panel, the friends' strip under it, the character beside it.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> FBStrip;
  engine::Ref<engine::GameObject> character;
  // The buttons in the order they appear; when logged in to Facebook the last shows with the first.
  std::vector<engine::Ref<engine::GameObject>> Buttons;

  ResultPage();

  // "LevelSelection" behind the cover of the board in play's goal checker.
  virtual void GoToMap();
  virtual void PlayAgain() = 0;

  // The level line: the challenge's own number on a challenge level.
  static std::string levelLine();
  // Whether the level in play is a daily challenge.
  static bool onChallenge();
  // The lives stored (a full set when none are).
  static int storedLives();

  void awake() override;
  void onEnable() override;

 protected:
  // The page at rest before it grows in: buttons and character hidden, panel small and upright, no strip,
  // no music.
  void prepareOpen();
  // The strip drops into its place as the backdrop darkens.
  void stripIn();
  // The buttons one after the other after `wait`; then afterButtons.
  engine::Routine ShowButtons(float wait, ButtonPop pop);
  virtual void afterButtons() {}
  // Scales the character up from nothing and shows it.
  void characterIn(float delay);
  void hideCharacter();
  // Plays the level again with a life, else goes to the map, which opens the lives page.
  void replayOrMap();
  // The friends' scores for this level.
  static void ShowingFriendsProfiles();
  static void askInterstitial();
  // Leaves for a scene (once), off the popup stack.
  void leaveFor(const std::string& sceneName);

 private:
  bool leaving_ = false;
};
