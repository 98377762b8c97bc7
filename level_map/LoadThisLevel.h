#pragma once
// A button of the older level map: a level button or a daily-challenge node. It shows its lock and stars;
// a tap (press and release on its collider, with no drag of the map between) opens the level-start board
// for its level, or for a node's challenge through the challenge list. On three objects of other older
// pages ("OK Button", "skip", "Exit") it is a plain button acting by the object's name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LoadThisLevel : public engine::Component {
 public:
  // The level chosen last: a map level, or a challenge's level number (1000 + node).
  static inline int lvlnum = 0;
  static inline engine::Ref<LoadThisLevel> mee;

  static constexpr float kPressDelay = 0.3f;
  static constexpr float kReleaseDelay = 0.2f;
  static constexpr float kLockedAlpha = 0.55f;

  int clevel = 0;
  bool isLocked = false;
  int clevelDcm = 0;
  bool isLockedDcm = false;
  bool IsChallengeMode = false;  // scene setting: a daily-challenge node
  bool isDisabled = false;       // scene setting

  LoadThisLevel();

  // Locked by the stored counter: number n is open up to the counter, 1 always; while a won level's move
  // is pending the newest one stays shut. One rule for level buttons and challenge nodes.
  static bool locked(int n, int counter, bool movePending);
  // Stars a button shows for a stars string: -1 for a button past the last level (its stars are hidden),
  // else 0..3 by the digit (anything else none).
  static int shownStars(const std::string& stars, int number, int total);
  // The number written on the button (its first text mesh); 0 when it has none.
  int buttonNumber() const;

  void CheckLocks();
  void CheckChallengeLocks();
  void starSetupFun();
  void lvlsUnlockSetupEventHandler();
  void AfterClick();
  void AfterClickUp();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onMouseDown() override;
  void onMouseUp() override;

 private:
  bool listening_ = false;
};
