/*
 * Recognises the bomb shape, runs the blast and plays the combinations with other power pieces as
 * timed routines. powerMatched picks the combination by the other piece's kind, then starts
 * routines that merge the pair, wait out the switch time and fire. Line powers are delegated to
 * the kinds held in VerticalPiece::mee and HorizontalPiece::mee, and the colour bomb merge to
 * SpecialFive. Positions are column first, then row.
 */
#include "kinds/BombPiece.h"

#include <memory>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "effects/CustomAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/SpecialFive.h"
#include "kinds/SpecialRules.h"
#include "kinds/VerticalPiece.h"
#include "shell/services/AudioClipManager.h"

bool BombPiece::matchConditions(int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl, BoardList& tlbr) {
  int runs = 0;
  // A direction counts as a run from 2 linked cells, and two of the four must qualify: sizes 2, 3,
  // 0 and 1 form a bomb, 4, 1, 1 and 0 don't.
  for (const BoardList* l : {&x, &y, &tlbr, &trbl}) runs += l->size() >= 2 ? 1 : 0;
  if (runs < 2) return false;
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  if (!root) return false;
  // The match is still reported as taken, but no slide or conversion starts.
  if (specials::rootTakenByMergeOrCharacter(*root)) return true;
  const float delay = specials::formingDelay();
  // The same delay goes to convertRoot, so the slide and the conversion are timed together.
  if (delay > 0) specials::slideToRoot(*root, {&x, &y, &trbl, &tlbr}, 2);
  startRoutine(specials::convertRoot(this, xPos, yPos, delay));
  return true;
}

bool BombPiece::performPower(std::array<int, 2> arrayRef) {
  GameManager* g = gm();
  // Flagged before the blast, so whatever the blast sets off already finds this piece marked.
  if (Board* c = g ? g->iBoard(arrayRef) : nullptr; c && c->piece()) c->piece()->markedForDestroy = true;
  doBombPower(arrayRef, 1);
  return true;
}

void BombPiece::doBombPower(std::array<int, 2> arrayRef, int radius) {
  GameManager* g = gm();
  Board* c = g ? g->iBoard(arrayRef) : nullptr;
  if (!c) return;
  // An empty centre still blasts, with -1 passed in place of a slot number.
  specials::showEffect(animType::BOMB, arrayRef, c->piece() ? c->piece()->slotNum : -1);
  specials::playSound(InGameSounds::BombSoundFX);
  // Distances start at 1, so the centre cell is not swept; callers deal with the bomb piece
  // themselves.
  for (Board* b : g->getBoardsFromDistance(*c, 1, radius))
    if (!specials::isColourBomb(b)) specials::sweep(b, 0.2f, scorePerCube);
}

// With execute false this only answers whether the pair combines: nothing is counted and no
// routine starts. With true it also runs the combination. False means the pair has no combination
// here.
bool BombPiece::powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                             GamePiece* otherGp) {
  if (specials::freeSwitchSelected() || !otherGp || !otherGp->pd || !thisGp) return false;
  PieceDefinition* other = otherGp->pd.get();
  if (dynamic_cast<VerticalPiece*>(other) || dynamic_cast<HorizontalPiece*>(other)) {
    if (!execute) return true;
    engine::log::info(dynamic_cast<VerticalPiece*>(other) ? "BombPiece with vertical" : "BombPiece with horizontal");
    specials::countPower(5);
    PerformWithHorizVert(posA, posB);
    return true;
  }
  if (dynamic_cast<SpecialFive*>(other)) {
    if (!execute) return true;
    engine::log::info("BombPiece with specialFive");
    // The pieces go in as otherGp, the colour bomb, and then thisGp, the bomb.
    if (SpecialFive* five = SpecialFive::activeBoardKind())
      startRoutine(five->doPowerMergeFiveBombPiece(posA, posB, otherGp, thisGp, 1.5f));
    return true;
  }
  if (dynamic_cast<BombPiece*>(other)) {
    if (!execute) return true;
    engine::log::info("BombPiece with BombPiece");
    specials::countPower(6);
    startRoutine(doPowerMergeXX(posA, posB, 1, thisGp, otherGp));
    return true;
  }
  return false;
}

void BombPiece::PerformWithHorizVert(std::array<int, 2> posA, std::array<int, 2> posB) {
  // The pair merges once: merging it for each half would swap it back.
  startRoutine(mergeAndTake(posA, posB));
  // Each half waits out the switch time by itself, as mergeAndTake does, so the lines fire after
  // the swap has played.
  startRoutine(doPowerMergeXV(posA, posB, 1, false));
  startRoutine(doPowerMergeXH(posA, posB, 1, false));
}

void BombPiece::VerticleBomb(std::array<int, 2> posA, std::array<int, 2> posB) {
  startRoutine(doPowerMergeXV(posA, posB, 1, true));
}

void BombPiece::HorizontalBomb(std::array<int, 2> posA, std::array<int, 2> posB) {
  startRoutine(doPowerMergeXH(posA, posB, 1, true));
}

void BombPiece::PellBombFive(std::array<int, 2> posA, std::array<int, 2> posB) {
  GameManager* g = gm();
  Board* a = g ? g->iBoard(posA) : nullptr;
  Board* b = g ? g->iBoard(posB) : nullptr;
  SpecialFive* five = SpecialFive::activeBoardKind();
  if (!a || !b || !five) return;
  // The piece at posA takes the argument place that powerMatched gives to the colour bomb.
  startRoutine(five->doPowerMergeFiveBombPiece(posA, posB, a->piece(), b->piece(), 1.5f));
}

engine::Routine BombPiece::mergeAndTake(std::array<int, 2> posA, std::array<int, 2> posB) {
  GameManager* g = gm();
  if (!g) co_return;
  g->mergePieces(posA, posB, false);
  co_await engine::wait(g->gemSwitchSpeed);
  // The manager can disappear during a wait, so it is fetched again after it, here and in the
  // routines below.
  if (!(g = gm())) co_return;
  g->destroyInTimeMarked(posA, 0.1f, scorePerCube);
  g->destroyInTimeMarked(posB, 0.1f, scorePerCube);
}

engine::Routine BombPiece::doPowerMergeXV(std::array<int, 2>, std::array<int, 2> posB, int, bool isBooster) {
  GameManager* g = gm();
  if (!g) co_return;
  if (!isBooster) co_await engine::wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  specials::playSound(InGameSounds::VerticalPower);
  VerticalPiece* column = VerticalPiece::mee.get();
  if (!column) co_return;
  // The middle column goes first, and columns off the board are skipped: at x 0 only columns 0 and
  // 1 fire.
  for (int dx : {0, -1, 1})
    if (const int x = posB[0] + dx; x >= 0 && x < g->boardWidth) column->doVerticalPower({x, posB[1]});
}

engine::Routine BombPiece::doPowerMergeXH(std::array<int, 2>, std::array<int, 2> posB, int, bool isBooster) {
  GameManager* g = gm();
  if (!g) co_return;
  if (!isBooster) co_await engine::wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  specials::playSound(InGameSounds::VerticalPower);
  HorizontalPiece* row = HorizontalPiece::mee.get();
  if (!row) co_return;
  // Same rule for rows: on height 8, y 7 fires rows 7 and 6.
  for (int dy : {0, -1, 1})
    if (const int y = posB[1] + dy; y >= 0 && y < g->boardHeight) row->doHorizontalPower({posB[0], y});
}

engine::Routine BombPiece::doPowerMergeXX(std::array<int, 2> posA, std::array<int, 2> posB, int, GamePiece* thisGp,
                                          GamePiece* otherGp) {
  GameManager* g = gm();
  if (!g || !thisGp || !otherGp) co_return;
  // The waits can outlast the pieces, so the raw pointers are not used after the first one.
  std::weak_ptr<GamePiece> mine = thisGp->weak_from_this(), theirs = otherGp->weak_from_this();
  g->mergePieces(posA, posB, true);
  co_await engine::wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  // 2.1 s leaves both bombs in place for the second round, which comes 2 s from here.
  g->destroyInTimeMarked(posA, 2.1f, scorePerCube);
  g->destroyInTimeMarked(posB, 2.1f, scorePerCube);
  auto a = mine.lock(), b = theirs.lock();
  if (a && b && a->thisPiece) {
    const engine::Vector3 s = a->thisPiece->transform()->localScale();
    const engine::Vector3 big{s.x * 1.45f, s.y * 1.45f, s.z};
    for (GamePiece* p : {a.get(), b.get()})
      if (engine::GameObject* v = p->thisPiece.get()) {
        engine::TweenEngine::scale(v, big, 0.5f).setLoop(engine::LoopType::PingPong);
        if (auto* tracker = v->getComponent<PieceTracker>()) tracker->setEnabled(false);
      }
  }
  // Released before the long wait, or the suspended routine would keep destroyed pieces alive.
  a.reset();
  b.reset();
  doBombPower(posA, 1);
  doBombPower(posB, 1);
  co_await engine::wait(2.0f);
  // The second round is centred on the cells the pieces are in by now, not on posA and posB; a
  // piece that is gone or has no cell gives no blast.
  for (const auto& w : {mine, theirs})
    if (auto p = w.lock())
      if (Board* c = p->cell()) doBombPower(c->arrayRef, 1);
}

// Null, when the budget is used up or there is no goal checker, means no bomb.
PieceDefinition* BombPiece::chanceToSpawnThis(int, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  return goals && goals->canSpawnPower(kinds::kBombPiece) ? this : nullptr;
}

// The kind started last replaces an earlier one.
void BombPiece::start() { mee = this; }

void BombPiece::resetStatics() { mee = nullptr; }
