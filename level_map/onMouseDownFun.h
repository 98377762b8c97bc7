#pragma once
// The click dispatcher of the older screens: a sprite button whose collider is pressed gets a short punch
// and, 0.3 s later, runs the one action named by its object's name (at once, with no punch, when
// EnablePress is off). The names of the exit page, the menu's unlimited-lives popup and the quit board act
// always; every other name not while the more-games page or a social friends popup is showing.
//
// Each name runs a row of steps from one table; a step is a text ("click", "load:InGame", "coins:25",
// "?notMovingOn"), looked up in one library of steps. A step whose text starts with '?' is a condition: a
// false one ends the row.
//
// Also the end-click flag: set by the board's fail paths before they end the level; while set, no
// out-of-moves offer opens and the end of the level gives no leftover bonus; cleared when the level-fail
// popup opens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/GameFlags.h"

namespace engine {
class GameObject;
}

class onMouseDownFun : public engine::Component {
 public:
  static inline bool& EndCLick = GameFlags::EndCLick;
  // The booster whose "Plus" button was clicked last: the name of that button's parent.
  static inline std::string clickBtName;

  // Names the in-level pages' rows use.
  static inline const std::string kEndGame = "endgame";
  static inline const std::string kSkipNo = "Skip_Level_No";
  static inline const std::string kSkipYes = "Skip_Level_Yes";
  static inline const std::string kKeepMoving = "keepmoving";
  static inline const std::string kTimeKeepMoving = "Time_keepmoving";
  // Moves or seconds a paid skip leaves to turn into specials.
  static constexpr int kSkipMoves = 10;
  static constexpr int kSkipSeconds = 50;

  static constexpr float kDispatchDelay = 0.3f;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr float kSmallPunch = 0.1f;
  static constexpr float kPunch = 0.5f;
  // The rewarded-video button rests this long after a reward, dimmed to kVideoDim.
  static constexpr float kVideoRest = 20;
  static constexpr float kVideoDim = 0.4f;
  static constexpr float kVideoFade = 1;
  static inline const std::string kVideoReward = "Successfully you got one life";

  // Per button: punch and wait (true), or act at once.
  bool EnablePress = true;
  // The rewarded-video button while it rests after a reward.
  engine::Ref<engine::GameObject> VideoBTn;

  onMouseDownFun();

  // How far a press punches the button of that name.
  static float punchOf(const std::string& objectName);
  // Runs the row of the name for a button (null: a dispatch by name alone). Unknown names do nothing.
  static void Dispatch(const std::string& objectName, onMouseDownFun* button);
  static void AfterClick(const std::string& objectName) { Dispatch(objectName, nullptr); }
  // The row of steps a name runs, and whether it acts before the guards; empty for an unknown name.
  struct Row {
    bool alwaysActs = false;
    std::vector<std::string> steps;
  };
  static const Row* rowOf(const std::string& objectName);
  // Every name of the table.
  static std::vector<std::string> names();
  // Whether the library has the step a row names.
  static bool stepKnown(const std::string& step);

  // Tests: while set, action steps are handed to it instead of running (conditions still run).
  static inline std::function<void(const std::string&)> recorder;

  // The replay of the older fail page: the level picked on the map, afresh.
  static void ReplayLevel();
  // The three pre-level booster choices cleared.
  static void ResetValues();
  // The current level record reset before a replay, with the free swap and the armed booster off.
  static void Resettarget();
  static void PUR_FUN_CLOSE();
  static void PUR_CLOSE_FUN();
  static void LS_PUR_CLOSE();
  static void ShowBooster();

  // The rewarded video for this button: one life when watched through, then the button rests.
  void PlayRewardedVideo();
  void EnableVideoButton();

  void awake() override;
  void onMouseDown() override;

  static void resetStatics();

 private:
  void AfterClickOwn();
};

// Reacts to an empty life stock when the older map opens: the free-game page over the map.
class randomFBPopup : public engine::Component {
 public:
  static constexpr float kFreeLivesDelay = 1.5f;
  // One map opening in this many offers the social popup.
  static constexpr int kDrawRange = 30;
  int randomValue = 0;

  randomFBPopup();
  void start() override;
  // Whether a draw offers the social popup: the draw's top value, with a life left.
  static bool offersFreeLives(int draw, int lives) { return draw == kDrawRange - 1 && lives > 0; }
  void showFreeLives();
  void showInvitePop();
};
