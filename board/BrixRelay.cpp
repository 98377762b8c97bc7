#include "board/BrixRelay.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "kinds/BoardPanel.h"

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
    if (g->currentCombo > g->maxCombo) g->maxCombo = g->currentCombo;
    onComboEnd();
    g->forEachCell([](Board& c) {
      if (PieceDefinition* kind = c.pd()) kind->onBoardStabilize(c);
      if (c.panel && c.panel->pnd) c.panel->pnd->onBoardStabilize(*c.panel);
    });
  }
  TeskLevelParserXML::currentLevelVo().FoundChocolateMatch = false;
  isStabled = true;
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
