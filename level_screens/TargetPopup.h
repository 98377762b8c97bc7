#pragma once
// The level-start popup of the map. Opening it prepares the chosen level (the reset of the level record,
// the first board's code lists in PregameValues for the game scene, the pre-level boosters cleared, the
// texts and the stars earned), pops it in and reveals its buttons one by one; only then does it take the
// back key. Play loads "InGame" behind the map's cover; a close by hand goes back to the map or, in a
// daily challenge, reopens the challenge list.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardCodes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TargetPopup : public Popup {
 public:
  static inline SharedBoardCodes& PregameValues = PregameBoard::values;
  // The reveal's wait before the first button, and between buttons.
  static constexpr float kButtonsWait = 0.25f;
  static constexpr float kButtonGap = 0.2f;
  static constexpr float kPlaySceneDelay = 0.6f;
  static constexpr float kChallengeReopen = 0.75f;

  // Scene objects: the star images (sprites [0] earned, [1] empty), the two texts, the buttons in reveal
  // order (the last two are the logged-in and logged-out alternatives), the panel, the friends' strip, the
  // character and the particles.
  std::vector<engine::Ref<engine::GameObject>> Stars;
  std::array<std::string, 2> StarSprites{"star_full", "star_slot"};
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> TargetText;
  std::string LevelStars;
  std::string LockSprite = "lock_0";
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  engine::Ref<engine::GameObject> PopupPanel;
  engine::Ref<engine::GameObject> FBStrip;
  engine::Ref<engine::GameObject> GirlCharactor;
  engine::Ref<engine::GameObject> particles;
  bool onLevelClick = false;

  TargetPopup();
  static TargetPopup* Instance();

  // Brings the level record to its level-start values, then resets the loader's counters.
  static void Resettarget();
  // Prepares TeskLevelParserXML::currentLevel and shows the popup with StarsGot stars lit.
  void Open(int StarsGot);
  // A routine on the map: prepares the level, waits, shows the popup with no star, clears IsNextClicked.
  engine::Routine Open(float waitTime);
  void ResetBoosters();
  void ResetStars();
  void MoveIntoCamera();
  void SetLevelData();
  void PlayThisLevel();
  // The close button and the back key: only while on top.
  void Close();
  // Hides the popup; by hand (true) it also goes back to the map buttons or the challenge list.
  void Close(bool isManualClose);
  void ActiveTint() override;
  using Popup::Deactive;
  engine::Routine ShowButtonAnimation(float waitTime, int starsGot);
  engine::Routine loadNextScene(float waitTime, std::string sceneName);
  // The two texts of a level (the line of the level and of its goal).
  static std::string levelLine(int level, bool challenge);
  static std::string targetLine(float score);
  // The prepared level has a board to play (the level document was read).
  static bool hasBoard() { return PregameValues != nullptr; }

  void awake() override;
  void onDestroy() override;
  static void resetStatics();

 protected:
  void opened() override;
  void followUp() override;
  // The strip rises, the panel shrinks, and the popup's object hides 1.3 s after the close.
  bool hideInOwnWay() override;

 private:
  static constexpr float kStripRise = 170, kStripRiseSeconds = 0.3f, kPanelShrinkSeconds = 0.4f;
  // After the strip's rise: the panel shrinks, the strip hides back at its place, the popup a second later.
  engine::Routine Deactive(engine::Ref<engine::GameObject> strip, float wait);
  // Where the strip rests: its reveal drops in on it and its close rises from it; read once, so a motion
  // cut short by the next open leaves no drift.
  engine::Vector3 stripHome();
  void prepare();
  void closeButton();
  bool manualClose_ = true;
  // The reveal of the buttons (which ends by putting the popup on the back-key stack) began and has not
  // ended: a popup hidden for a booster's buy popup during it finishes it when it comes back.
  bool revealing_ = false;
  int revealStars_ = 0;
  // Play was pressed and the level is loading: the popup stays until the scene changes.
  bool levelLoading_ = false;
  std::optional<engine::Vector3> stripHome_;
  static inline engine::Ref<TargetPopup> instance_;
};
