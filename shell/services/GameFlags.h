#pragma once
// The flags and counts that a lower floor reads while a higher one sets them: the level road's counts, the
// level being played, the pause, and a few screens' flags. Each keeps the name of the class that owns it,
// which refers to it here, so the board, the services and the screens share one value without the board
// or the services including a screen.
#include <string>

#include "engine/core/Event.h"

struct GameFlags {
  // The level road (LevelsController): levels of the road and of the daily challenge, and whether the
  // level being played is a daily challenge.
  static inline int TotalLevels = 0;
  static inline int TotalChallengeLevels = 0;
  static inline bool IsChallengeMode = false;
  // The level being played (GameFlags::currentLevel).
  static inline int currentLevel = 0;
  // The level is paused (GameFlags::gamePaused): a popup that pauses it sets this.
  static inline bool gamePaused = false;
  // The social layer's connection flag (GameFlags::IsInternetON).
  static inline bool IsInternetON = true;
  // An end-of-level button was pressed (GameFlags::EndCLick).
  static inline bool EndCLick = false;
  // The level-start board's help is showing (GameFlags::IsHelpShowing).
  static inline bool IsHelpShowing = false;
  // The configuration's skip-level switch (GameFlags::isSkipLeelbtn).
  static inline bool isSkipLeelbtn = false;
  // The play-time gifts' table (PlayTimeGift::kDefaultGifts, GameFlags::totalGiftsString).
  static inline const std::string kDefaultGifts = "20_50#60_100#90_150#120_200";
  static inline std::string totalGiftsString = kDefaultGifts;
  // Run once when the store closes (GameFlags::OpenPreviousPopupEvent).
  static inline engine::Event<> OpenPreviousPopupEvent;

  // Every flag back to its value at start-up.
  static void resetStatics() {
    TotalLevels = 0;
    TotalChallengeLevels = 0;
    IsChallengeMode = false;
    currentLevel = 0;
    gamePaused = false;
    IsInternetON = true;
    EndCLick = false;
    IsHelpShowing = false;
    isSkipLeelbtn = false;
    totalGiftsString = kDefaultGifts;
    OpenPreviousPopupEvent.clear();
  }
};
