#include "board/BrixRelay.h"

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "effects/ComboPopUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Random.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/KindsTable.h"

void BrixRelay::onGameStart() {
  if (GameManager* g = BrixUtils::gm.get()) g->forEachCell([](Board& c) { c.init(); });
}

void BrixRelay::onPlayerMove() {
  GameManager* g = BrixUtils::gm.get();
  if (!g) return;
  g->forEachCell([](Board& c) {
    if (PieceDefinition* kind = c.pd()) kind->onPlayerMove(c);
    if (c.panel && c.panel->pnd) c.panel->pnd->onPlayerMove(*c.panel);
  });
}

void BrixRelay::onBoardStabilize() {
  if (GameManager* g = BrixUtils::gm.get()) {
    comboPopup(g->currentCombo);
    if (g->currentCombo > g->maxCombo) g->maxCombo = g->currentCombo;
    onComboEnd();
    g->forEachCell([](Board& c) {
      if (PieceDefinition* kind = c.pd()) kind->onBoardStabilize(c);
      if (c.panel && c.panel->pnd) c.panel->pnd->onBoardStabilize(*c.panel);
    });
    enterCharacter();
    SetupPiecesPositions();
    CheckMovingBlock();
    CheckChocolateIncrease();
    CheckColorChngePanel();
    MakePowersFallPossible();
    CheckClimbingPiece();
  }
  TeskLevelParserXML::currentLevelVo().FoundChocolateMatch = false;
  isStabled = true;
}

void BrixRelay::comboPopup(int combo) {
  ComboPopUp* popup = ComboPopUp::obj.get();
  GameManager* g = BrixUtils::gm.get();
  // Runs on the board manager, so it ends with the board; the routine checks after each wait that the popup
  // is still there, and the popup's own delayed hide clears it should the board go first.
  if (combo >= 4 && popup && g && !popup->isShowingAlready) g->startRoutine(popup->displayCombo(combo));
}

void BrixRelay::enterCharacter() {
  GameManager* g = BrixUtils::gm.get();
  WinningConditions* goals = BrixUtils::wc.get();
  if (!g || !goals || !goals->callNewCharpiece) return;
  FilledTile.clear();
  for (int x = 0; x < g->boardWidth; ++x)
    if (Board* c = g->iBoard(x, 0); c && c->isFilled()) FilledTile.push_back(x);
  // No filled bottom cell: the character waits for a later settle.
  if (FilledTile.empty()) return;
  const int column = FilledTile[static_cast<size_t>(engine::Random::range(0, static_cast<int>(FilledTile.size())))];
  Board* c = g->iBoard(column, 0);
  c->piece()->specialMe(g->pieceType(kinds::kPell_charpiece));
  goals->callNewCharpiece = false;
  c->isActive = true;
}

void BrixRelay::SetupPiecesPositions() {
  if (GameManager* g = BrixUtils::gm.get()) g->forEachCell([](Board& c) { c.applyTweening(); });
}

void BrixRelay::CheckMovingBlock() {
  // The first settle of a board asks for the moving-block list (whose building is not there yet, so the
  // list stays empty); later settles after a player move would step the blocks of the list.
  if (!IsFirstTimeDone) {
    if (GameManager* g = BrixUtils::gm.get())
      if (auto* layout = g->gameObject()->getComponent<BoardLayout>()) layout->SetMovingBlockList();
    return;
  }
  if (GameManager::PlayerMadeAMoveCheck && !WinningConditions::MovingBlockListLevel.empty())
    engine::notBuiltYet("BrixRelay.CheckMovingBlock");
}

void BrixRelay::CheckChocolateIncrease() {
  // Chocolate would grow by one cell after a player move in which none of it broke.
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const size_t board = static_cast<size_t>(MultiGameManager::ActiveBoard) + 1;
  if (GameManager::PlayerMadeAMoveCheck && !vo.FoundChocolateMatch && board < vo.ChocolateCount.size() &&
      vo.ChocolateCount[board] >= 1)
    engine::notBuiltYet("BrixRelay.CheckChocolateIncrease");
}

void BrixRelay::CheckColorChngePanel() {
  // The first settle of a board only marks it done; later settles would recolour the pieces on colour
  // changers and the rainbow pieces.
  if (!IsFirstTimeDone) {
    IsFirstTimeDone = true;
    return;
  }
  if (WinningConditions* goals = BrixUtils::wc.get(); goals && goals->hasColorChange)
    engine::notBuiltYet("BrixRelay.CheckColorChngePanel");
}

void BrixRelay::MakePowersFallPossible() { WinningConditions::PowerupSpawnedAlready = std::vector<bool>(15, false); }

void BrixRelay::CheckClimbingPiece() {
  // Climbing pieces would climb a row after each player move, and a first one enter, on a climbing level.
  if (WinningConditions* goals = BrixUtils::wc.get(); goals && goals->isCharGame)
    engine::notBuiltYet("BrixRelay.CheckClimbingPiece");
}

void BrixRelay::onComboEnd() {
  if (GameManager* g = BrixUtils::gm.get()) g->currentCombo = 0;
}

void BrixRelay::onPieceClick(int x, int y) {
  GameManager* g = BrixUtils::gm.get();
  Board* c = g ? g->iBoard(x, y) : nullptr;
  if (!c) return;
  if (PieceDefinition* kind = c->pd()) kind->onPieceClicked(*c->piece());
  onPanelClick(x, y);
}

void BrixRelay::onPanelClick(int x, int y) {
  GameManager* g = BrixUtils::gm.get();
  Board* c = g ? g->iBoard(x, y) : nullptr;
  if (c && c->panel && c->panel->pnd) c->panel->pnd->onPanelClicked(*c->panel);
}

void BrixRelay::resetStatics() {
  isStabled = false;
  CanCheckPossibleMatches = true;
  FilledTile.clear();
  IsFirstTimeDone = false;
}
