// The end of a board's play: the hand-over to the next board, or the level's result.
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "effects/ComboPopUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_map/onMouseDownFun.h"

using engine::PlayerPrefs;

engine::Routine WinningConditions::gameOver(bool isOverd, float aa) {
  const engine::Ref<WinningConditions> self(this);
  co_await engine::wait(aa);
  if (!self) co_return;
  if (ComboPopUp* combo = ComboPopUp::obj.get()) combo->forceHide();
  engine::Ref<GameManager> gm = gameObject()->getComponent<GameManager>();
  if (gm) gm->gameState = GameState::GameFinalizing;
  MultiGameManager* boards = MultiGameManager::mee.get();
  if (isMultiBoard && !isOverd && boards && !MultiGameManager::BoardOver &&
      MultiGameManager::ActiveBoard + 1 < TeskLevelParserXML::totalBrds) {
    // A won board with boards left hands play to the next one; no result yet.
    ++MultiGameManager::ActiveBoard;
    boards->startRoutine(boards->ChangeActiveBoard(MultiGameManager::ActiveBoard, 4));
    boards->startRoutine(boards->MoveToTheBoard(MultiGameManager::ActiveBoard, 1, 0.5f));
    StopRoutineCheck();
    co_return;
  }
  if (gm) gm->canMove = false;
  isGameOver = true;
  // The leftover bonus is skipped while the end-click flag is set; it comes with the end sequence.
  while (!boardSettled()) {
    co_await engine::wait(0.2f);
    if (!self) co_return;
  }
  if (gm) gm->gameState = GameState::GameOver;
  finishLevel(isOverd);
}

void WinningConditions::finishLevel(bool failed) {
  const int level = TeskLevelParserXML::currentLevel;
  if (failed) {
    onMouseDownFun::EndCLick = false;
    lastResult = Result::Failed;
    engine::log::info("level " + std::to_string(level) + " failed");
    return;
  }
  lastResult = Result::Completed;
  engine::log::info("level " + std::to_string(level) + " complete");
  // The next level (or daily challenge) unlocks.
  const int unlocked = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  if (level < unlocked || LevelsController::IsChallengeMode) {
    const int challenge = PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 0);
    if (LevelsController::IsChallengeMode && level - 1000 >= challenge) {
      PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, challenge + 1);
      if (level < LevelsController::TotalChallengeLevels + 1000) Maxlevelplayed = true;
    }
    return;
  }
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, level + 1);
  if (level < LevelsController::TotalLevels) Maxlevelplayed = true;
}

