#pragma once
// The older level map: a horizontal road of theme pieces carrying the level buttons, copied from the theme
// templates until every level has a button, seen through a camera the player drags left and right. The
// player's marker stands on the current level; after a won newest level left with "next" it flies on to
// the new level, pops its button and opens the level-start board. Its statics are the older screens'
// shared switches: the pages stop the drag while they are open.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "level_map/DragInertia.h"

namespace engine {
class GameObject;
}

class LoadThisLevel;

class LController : public engine::Component {
 public:
  static inline engine::Ref<LController> obj;
  static inline int totallevels = 0;
  // The drag works only while set; the pages clear it while they are open.
  static inline bool isEnabled = true;
  // A second drag stop, while the spin wheel is open.
  static inline bool lcpause = false;
  // The current press is a tap; a drag of the map clears it.
  static inline bool directClick = true;
  // "next" was pressed on a won level's page: the marker flies to the new level.
  static inline bool isnextClicked = false;
  // A daily-challenge level is being started or played from this map.
  static inline bool ChallengeMode = false;
  // Every enabled level button listens; raised by the refresh.
  static inline engine::Event<> lvlUnlockSetupEvent;

  static constexpr int kChallengeNodes = 20;
  static constexpr float kFlightSeconds = 1.5f;
  static constexpr float kRevealAfter = 2;
  static constexpr float kBoardAfterReveal = 0.5f;
  static constexpr float kMarkerZ = -4;
  static constexpr float kFlightTopZ = -10;
  // A glide faster than this per frame is a drag, not a tap.
  static constexpr float kTapLimit = 0.05f;

  // ---- scene settings ----
  std::vector<engine::Ref<engine::GameObject>> pieces;  // [0] placed in the scene; copies appended
  std::vector<std::string> Themes;                      // templates, three pieces each in turn
  float PathStartVal = 0;
  float PathDistance = 0;
  float CameraOccupancy = 0;
  float MinVal = 0;
  engine::Ref<engine::GameObject> levelCam;
  engine::Ref<engine::GameObject> MovingIcon1;
  engine::Ref<engine::GameObject> Header, Clouds;
  std::vector<engine::Ref<engine::GameObject>> DaillyLevels;  // the challenge groups, in node order
  int no = 1;
  int Dcno = 1;

  // ---- run-time state ----
  std::vector<engine::Ref<engine::GameObject>> levels;
  std::vector<engine::Ref<engine::GameObject>> Dclevels;
  int currentLevel = 1;
  float MaxVal = 0;
  dragInertia::State drag{false, 0, 0.0023f};
  engine::Ref<engine::GameObject> tempObj;
  engine::Vector3 tmppos{};
  bool unlockLvlsWithFB = false;

  LController();

  // How piece n of the road (1 = the scene's own) is laid: its theme template, whether its left cave stays
  // and whether its right cave is raised.
  struct PieceLook {
    int theme = 0;
    bool leftCave = true;
    bool raiseRightCave = false;
  };
  static PieceLook pieceLook(int n, int themes);
  // The level a challenge node plays: node k is challenge 1000 + k, as the level document numbers them.
  static int challengeLevel(int node) { return 1000 + node; }
  // And back: the node (the challenge's number) a challenge level was played from.
  static int challengeNode(int level) { return level - 1000; }
  // The level the marker stands on for a stored unlocked level: the last level once every level is won.
  static int standingLevel(int unlocked, int total);
  // The unlocked level as stored (0 when missing).
  static int unlockedLevel();

  void awake() override;
  void update() override;
  void onDestroy() override;

  void NewStart();
  static void StarsStringSet();
  void CallInAwake() { StarsStringSet(); }
  void AssignLevs(engine::GameObject* piece);
  void AssignChallengeLevs(engine::GameObject* group);
  void StandOnLevel(int no);
  void MoveIcon(engine::GameObject* marker, int frm_no, int to_lno, bool isnewlevel);
  void MoveIcon(engine::GameObject* marker, int frm_no, int to_lno, float bufferZ);
  void moveIconPos();
  void showTargetPopup();
  void ShowPieces();
  void HidePieces();
  void callLvlUnlockData();
  // One frame of the drag with the pointer's screen x.
  void dragStep(bool down, bool up, float pointerX);

  LoadThisLevel* button(int level) const;
  static void resetStatics();

 private:
  engine::Vector3 numberPoint(int level) const;
  static int buttonsUnder(engine::GameObject* piece);
};
