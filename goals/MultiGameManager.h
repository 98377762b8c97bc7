#pragma once
// The boards of a level: the scene's board object and one copy of it per further board, their goal
// checkers in the same order, and which board is in play. Every level scene has one, also for one board.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class WinningConditions;

class MultiGameManager : public engine::Component {
 public:
  static inline engine::Ref<MultiGameManager> mee;
  // Index of the board in play; the level record's per-board lists are read at ActiveBoard + 1.
  static inline int ActiveBoard = 0;
  // A board-to-board move runs; no hand-over meanwhile.
  static inline bool BoardOver = false;

  // The scene's board object; each further board is a new copy of the board template when one is named,
  // else a copy of this object.
  engine::Ref<engine::GameObject> GameManager;
  std::string boardTemplate;
  // What the scene adds to a board it did not build itself (a copy made in play), given the new board.
  std::function<void(engine::GameObject*)> boardMade;
  std::vector<engine::Ref<engine::GameObject>> GmList;
  std::vector<engine::Ref<WinningConditions>> GmWConditionsList;
  // Background layers of the boards, their blurred covers (alpha 1 shows the board in play's) and the
  // dark backdrop behind the board in play.
  engine::Ref<engine::GameObject> bg1, bg2, bg3;
  engine::Ref<engine::GameObject> blurBG1, blurBG2, blurBG3;
  engine::Ref<engine::GameObject> backBlackpatch;
  // Seconds of the background moves of a transition.
  float timeStep = 2;
  int bgMoveCount = 0;

  MultiGameManager();

  // Level start: one delayed CreateNewBoard per further board (0.1 s, then every 0.3 s); hand-overs
  // wait meanwhile.
  void setUp();
  // Makes the copy for the next board of the level from that board's cell data.
  void CreateNewBoard();
  // After _delay seconds makes board _index the one in play and switches the others off.
  engine::Routine ChangeActiveBoard(int _index, float _delay);
  // Play starts on board 0 (called once, by the goal checker of the last board made).
  void activeFunctions();
  // Holds BoardOver for delay seconds; boardNumb and time change nothing.
  engine::Routine moveBoardsFromScene(int boardNumb, float time, float delay);
  // The slide from board boardNumb - 1 to board boardNumb, delay + 3 s; time changes nothing.
  engine::Routine MoveToTheBoard(int boardNumb, float time, float delay);
  // Scene entries: destroy or disable the seven board components of a board.
  void StopBoardWork(int boardNumber);
  void DisableBoard(int boardNumber);
  // The goal checker of the board in play, or null.
  WinningConditions* activeConditions() const;
  engine::GameObject* activeBoardObject() const;

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  // The seven board components of a board object, on or off.
  static void enableBoardComponents(engine::GameObject* board, bool on);
  void changeBackground();
};
