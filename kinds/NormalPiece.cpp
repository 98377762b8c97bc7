/*
 * Resolves matches of plain pieces. An ordinary root splashes its neighbours and is destroyed; on
 * merge levels the tag of the root's object decides instead, with "banana" upgraded in place and
 * "banana2" handed to collectMergePiece. That method destroys the root, sends a copy to the
 * counter and leaves the counting to PellMerge.
 */
#include "kinds/NormalPiece.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "effects/PerabolicPath.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"

bool NormalPiece::matchConditions(int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl, BoardList& tlbr) {
  // The lists leave out the root, so two linked cells in one direction already make a run of
  // three.
  if (x.size() < 2 && y.size() < 2 && trbl.size() < 2 && tlbr.size() < 2) return false;
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  if (!root) return true;
  WinningConditions* goals = BrixUtils::wc.get();
  engine::GameObject* v = root->piece() ? root->piece()->thisPiece.get() : nullptr;
  const std::string tag = v ? v->tag : std::string();
  if (goals && goals->ismergeGame && tag == "banana") {
    // The upgraded piece stays on the board: this branch returns before the splash and the
    // destruction below.
    root->piece()->resetMe(g->pieceType(kinds::kNormalPiece), 10);
    g->MakeitActive(xPos, yPos);
    return true;
  }
  if (goals && goals->ismergeGame && tag == "banana2") {
    collectMergePiece(*root);
    return true;
  }
  g->splashFromHere(xPos, yPos);
  root->destroyBox();
  return true;
}

// The caller must pass a root that holds a piece, with the board manager alive; neither is checked
// here.
void NormalPiece::collectMergePiece(Board& root, bool bySpecial) {
  GameManager* g = gm();
  GamePiece* p = root.piece();
  p->resetMe(g->pieceType(kinds::kNormalPiece), 11);
  startRoutine(PellMerge());
  // The index is held within 0 to 19, so a _DummyCount of 23 takes copy 19.
  engine::GameObject* copy = g->plainCopy(static_cast<size_t>(std::clamp(g->_DummyCount, 0, 19)));
  // Read after the reset above, so the copy gets the look of the collected stage; sprite, scale
  // and position must be taken before forceDestroyBox removes the original.
  engine::GameObject* v = p->thisPiece.get();
  if (copy && v) {
    if (auto* mine = copy->getComponent<engine::SpriteRenderer>())
      if (auto* theirs = v->getComponent<engine::SpriteRenderer>()) mine->sprite = theirs->sprite;
    copy->transform()->setLocalScale(v->transform()->localScale());
    const engine::Vector3 at = v->transform()->position();
    copy->transform()->setLocalPosition(bySpecial ? at : engine::Vector3{at.x, at.y, -0.2f});
  }
  if (!bySpecial) g->splashFromHere(root.arrayRef);
  root.forceDestroyBox();
  if (engine::GameObject* counter = engine::GameObject::find("mergePellan"); counter && copy)
    PerabolicPath::FollowTarget(copy, MovePath::Perabolic, counter->transform()->position(), 1.75f);
}

engine::Routine NormalPiece::PellMerge() {
  co_await engine::wait(0.5f);
  if (WinningConditions* goals = BrixUtils::wc.get()) {
    goals->MergesCollected += 1;
    goals->collectMerge();
  }
}

bool NormalPiece::performPower(std::array<int, 2>) { return false; }

bool NormalPiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }
