#pragma once
// The older click dispatcher: a touch on an object of the older in-level pages acts by the object's name.
// Also the end-click flag: set by the board's fail paths before they end the level; while set, no
// out-of-moves offer opens and the end of the level gives no leftover bonus; cleared when the level-fail
// popup opens.
#include <string>

#include "engine/core/Component.h"

class onMouseDownFun : public engine::Component {
 public:
  static inline bool EndCLick = false;

  // Names the dispatcher knows.
  static inline const std::string kEndGame = "endgame";
  static inline const std::string kSkipNo = "Skip_Level_No";
  static inline const std::string kSkipYes = "Skip_Level_Yes";
  static inline const std::string kKeepMoving = "keepmoving";
  static inline const std::string kTimeKeepMoving = "Time_keepmoving";
  // Moves or seconds a paid skip leaves to turn into specials.
  static constexpr int kSkipMoves = 10;
  static constexpr int kSkipSeconds = 50;

  // Acts for the object of that name; unknown names do nothing.
  static void AfterClick(const std::string& objectName);
  // The rows of the older menu, map and pages; false when the name is none of theirs.
  static bool OlderScreenClick(const std::string& objectName);
  // The replay of the older fail page: the level picked on the map, afresh.
  static void ReplayLevel();
  // The three pre-level booster choices cleared.
  static void ResetValues();

  void onMouseDown() override;
};
