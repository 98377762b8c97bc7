// The armed in-level booster acting on a touched piece: the reservation at the touch, the application
// half a second later, the lollipop's and the chocolate grid's routines, and the disarm after a use.
#include <algorithm>
#include <functional>

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "economy/inlevel/BoosterKinds.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/LolipopAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/BlockerPiece.h"
#include "kinds/BoardPanel.h"
#include "kinds/BombPiece.h"
#include "kinds/FrostPanel.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/TreasurePiece.h"
#include "kinds/VerticalPiece.h"
#include "social/services/PlayCounters.h"

using Pos = std::array<int, 2>;

namespace {

enum : int { kLollipop = 0, kColourBomb, kRowRocket, kColumnRocket, kChocoPlus, kFreeSwitch, kChocoGrid, kColourChanger };

GameManager* board() { return BrixUtils::gm.get(); }

Board* cellAt(Pos at) {
  GameManager* g = board();
  return g ? g->iBoard(at) : nullptr;
}

template <class K>
K* kindOn(const Board* c) {
  return c ? dynamic_cast<K*>(c->pd()) : nullptr;
}

template <class K>
K* boardKind(int code) {
  GameManager* g = board();
  return g ? dynamic_cast<K*>(g->pieceType(code)) : nullptr;
}

template <class K>
bool panelIs(const Board* c) {
  return c && c->panel && dynamic_cast<K*>(c->panel->pnd.get());
}

void raise(int counter) {
  if (counter < 0) return;
  auto& list = PlayCounters::objCollectList;
  if (static_cast<int>(list.size()) <= counter) list.resize(static_cast<size_t>(counter) + 1, 0);
  list[static_cast<size_t>(counter)] += 1;
}

void storeCounters() { PlayCounters::storeObjCollectList(); }

int ticket() { return PieceTracker::reservationTicket; }

bool current(int t) { return PieceTracker::reservedBooster >= 0 && PieceTracker::reservationTicket == t; }

void dropReservation() {
  PieceTracker::reservationHolds = 0;
  PieceTracker::reservedBooster = -1;
  PieceTracker::reservationApplied = false;
  PieceTracker::reservationHost = nullptr;
}

// A step of the reservation t has ended; the last one ends the reservation. A step of one that is gone
// (taken by a panel, cancelled, or ended) leaves whatever holds the board now alone.
void releaseHold(int t) {
  if (!current(t)) return;
  if (--PieceTracker::reservationHolds > 0) return;
  dropReservation();
}

// A stop: the reserved booster goes back to its count and stays armed.
void giveBack() {
  ExtraPack::giveOne(PieceTracker::reservedBooster);
  dropReservation();
}

engine::Routine afterDelay(float seconds, std::function<void()> step) {
  co_await engine::wait(seconds);
  step();
}

// A delayed step on a board manager (the touched piece's object may be gone by then); a step with no board
// left to run on is dropped with it.
void laterOn(GameManager* g, float seconds, std::function<void()> step) {
  if (g) g->startRoutine(afterDelay(seconds, std::move(step)));
}

void later(float seconds, std::function<void()> step) {
  laterOn(PieceTracker::reservationHost.get(), seconds, std::move(step));
}

// The booster `id` is disarmed kDisarmDelay later, unless the player has armed another one meanwhile or
// another reservation holds the board by then.
void disarmAfterUse(GameManager* g, const std::string& id, int t) {
  laterOn(g, PieceTracker::kDisarmDelay, [id, t] {
    const bool another = PieceTracker::reservedBooster >= 0 && PieceTracker::reservationTicket != t;
    if (!another && Extrapack_btns::selectedPowerIs == id) Extrapack_btns::selectedPowerIs = "None";
    releaseHold(t);
  });
}

// Disarms kDisarmDelay later and ends this application's hold then.
void disarmLater() {
  ++PieceTracker::reservationHolds;
  const boosters::Booster* b = boosters::byIndex(PieceTracker::reservedBooster);
  disarmAfterUse(PieceTracker::reservationHost.get(), b ? *b->id : std::string(), ticket());
}

// The colour changer's next colour, picked kNextColourDelay later.
void nextColourLater(GameManager* g) {
  laterOn(g, PieceTracker::kNextColourDelay, [] {
    if (ExtraPack* pack = ExtraPack::mee.get()) pack->colorbomb();
  });
}

// The use is paid: labels and highlights refreshed and the counts stored (the count itself was lowered
// when the touch reserved the booster).
void spend() {
  PieceTracker::commonCodeForPowerUps();
  StoreManager::saveBoosterArray(ExtraPack::powerPacks);
}

void finish(int index) {
  ExtraPack::showCount(index);
  disarmLater();
}

// A treasure takes no colour bomb, chocolate plus or grid: the booster is disarmed without a use.
void refuseOnTreasure() {
  ExtraPack::giveOne(PieceTracker::reservedBooster);
  PieceTracker::commonCodeForPowerUps();
  disarmLater();
}

void lollipop(Board& c, Pos at) {
  raise(5);
  GamePiece* p = c.piece();
  engine::GameObject* v = p ? p->thisPiece.get() : nullptr;
  if (LolipopAnim* hammer = LolipopAnim::Instance())
    hammer->PlayAnim(v ? v->transform()->position() : c.position);
  if (kindOn<TreasurePiece>(&c)) {
    if (WinningConditions* goals = BrixUtils::wc.get()) {
      goals->treasuresCollected += 1;
      auto& list = goals->treasureList;
      list.erase(std::remove_if(list.begin(), list.end(), [p](const auto& t) { return t.get() == p; }), list.end());
    }
    ++PieceTracker::reservationHolds;
    later(PieceTracker::kLollipopTreasureDelay, [at, t = ticket()] {
      if (Board* cell = cellAt(at)) cell->forceDestroyBox();
      releaseHold(t);
    });
  } else {
    engine::log::debug("destroy piece after lolypop animation");
    ++PieceTracker::reservationHolds;
    if (GameManager* g = PieceTracker::reservationHost.get())
      g->startRoutine(PieceTracker::moveNdestroyPiece(at, ticket()));
  }
  spend();
  finish(kLollipop);
}

void colourBomb(Board& c, Pos at) {
  if (kindOn<BlockerPiece>(&c) || panelIs<LockedPanel>(&c)) return giveBack();
  if (kindOn<TreasurePiece>(&c)) return refuseOnTreasure();
  raise(9);
  const int slot = c.piece() ? c.piece()->slotNum : 0;
  SpecialFive* five = boardKind<SpecialFive>(kinds::kSpecialFive);
  if (kindOn<Pell_charpiece>(&c))
    c.forceDestroyBox();
  else if (!five)
    c.forceDestroyBox();
  else if (kindOn<HorizontalPiece>(&c))
    five->specialfive_pell(at, at, slot, 0.5f, true, 0);
  else if (kindOn<VerticalPiece>(&c))
    five->specialfive_pell(at, at, slot, 0.5f, true, 1);
  else if (kindOn<BombPiece>(&c))
    five->specialfive_pell_bomb(at, at, slot, 0.5f, true);
  else if (kindOn<SpecialFive>(&c))
    five->BlastFullBoard(at);
  else
    five->specialfive_powerup(at, at, slot, 0.5f, true);
  if (Board* cell = cellAt(at)) cell->panelHit();
  spend();
  finish(kColourBomb);
}

// The two rockets: the tapped piece goes (its own power fires) unless it is spared, a bomb left standing
// blasts, a line piece of the other direction fires, then the rocket's own line.
void rocket(Board& c, Pos at, bool row) {
  HorizontalPiece* h = boardKind<HorizontalPiece>(kinds::kHorizontalPiece);
  VerticalPiece* vp = boardKind<VerticalPiece>(kinds::kVerticalPiece);
  BombPiece* bomb = boardKind<BombPiece>(kinds::kBombPiece);
  const bool spared = kindOn<SpecialFive>(&c) || (row && kindOn<BombPiece>(&c));
  if (!spared) c.forceDestroyBox();
  Board* now = cellAt(at);
  if (bomb && kindOn<BombPiece>(now)) bomb->doBombPower(at, 1);
  if (row && vp && kindOn<VerticalPiece>(cellAt(at))) vp->doVerticalPower(at);
  if (!row && h && kindOn<HorizontalPiece>(cellAt(at))) h->doHorizontalPower(at);
  if (row && h) h->doHorizontalPower(at);
  if (!row && vp) vp->doVerticalPower(at);
  StoreManager::saveBoosterArray(ExtraPack::powerPacks);
  finish(row ? kRowRocket : kColumnRocket);
}

void chocoPlus(Board& c, Pos at) {
  if (kindOn<BlockerPiece>(&c)) return giveBack();
  if (kindOn<TreasurePiece>(&c)) return refuseOnTreasure();
  raise(7);
  const int slot = c.piece() ? c.piece()->slotNum : 0;
  if (kindOn<SpecialFive>(&c)) {
    if (SpecialFive* five = boardKind<SpecialFive>(kinds::kSpecialFive)) five->specialfive_pell(at, at, slot, 1.0f, true, 2);
  } else if (kindOn<BombPiece>(&c)) {
    if (BombPiece* bomb = boardKind<BombPiece>(kinds::kBombPiece)) bomb->PerformWithHorizVert(at, at);
  } else {
    if (HorizontalPiece* h = boardKind<HorizontalPiece>(kinds::kHorizontalPiece)) h->doHorizontalPower(at);
    if (VerticalPiece* vp = boardKind<VerticalPiece>(kinds::kVerticalPiece)) vp->doVerticalPower(at);
    if (Board* cell = cellAt(at)) cell->forceDestroyBox();
  }
  spend();
  finish(kChocoPlus);
}

void chocoGrid(Board& c, Pos at) {
  if (kindOn<BlockerPiece>(&c)) return giveBack();
  if (kindOn<TreasurePiece>(&c)) return refuseOnTreasure();
  ++PieceTracker::reservationHolds;
  if (GameManager* g = PieceTracker::reservationHost.get()) g->startRoutine(PieceTracker::ApplyChocPower(at, ticket()));
  disarmLater();
}

bool coveredForColourChanger(const Board* c) { return panelIs<LockedPanel>(c) || panelIs<FrostPanel>(c); }

// A frost or a lock takes no colour change and picks no next colour.
void colourChanger(Board& c, Pos at) {
  if (coveredForColourChanger(&c)) return giveBack();
  GameManager* host = PieceTracker::reservationHost.get();
  const int slot = c.piece() ? c.piece()->slotNum : 0;
  if (SpecialFive* five = boardKind<SpecialFive>(kinds::kSpecialFive)) five->colorChange_pellan(at, at, slot, 2.0f, true);
  PieceTracker::commonCodeForPowerUps();
  c.panelHit();
  StoreManager::saveBoosterArray(ExtraPack::powerPacks);
  finish(kColourChanger);
  nextColourLater(host);
}

}  // namespace

bool PieceTracker::boosterRefused() {
  GameManager* g = board();
  if (!g || GameManager::gamePaused || Board::IsShuffling || SpecialFive::BoardShouldNotStable) return true;
  if (WinningConditions* goals = BrixUtils::wc.get(); goals && (goals->isGameOver || !goals->CanMakeMove())) return true;
  if (!BrixRelay::isStabled) return true;
  bool moving = false;
  g->forEachCell([&](Board& c) { moving = moving || c.isFalling || c.isBeingDelayed; });
  return moving;
}

bool PieceTracker::reserved() {
  if (reservedBooster < 0) return false;
  if (reservationHost && reservationHost.get() == board()) return true;
  // Its board is gone or no longer in play, and the steps that would have released it with it.
  dropReservation();
  return false;
}

bool PieceTracker::takeReservation(int booster, Pos at) {
  if (!reserved() || reservationApplied || reservedBooster != booster || reservedAt != at) return false;
  // The touch's application will find nothing to apply; its hold ends here.
  dropReservation();
  return true;
}

void PieceTracker::cancelReservation() {
  if (reservedBooster >= 0) ExtraPack::giveOne(reservedBooster);
  dropReservation();
}

void PieceTracker::commonCodeForPowerUps() { Extrapack_btns::commonCodeForPowerUps(); }

void PieceTracker::touchWithBooster(const std::string& armed) {
  const boosters::Booster* b = boosters::byId(armed);
  // A selection the board does not apply (a booster the strip never offers): no drag either.
  if (!b || boosterRefused()) return;
  if (b->index == kFreeSwitch) {
    if (!ExtraPack::Switchfreely) {
      if (!boosters::available(*b) || reserved()) return;
      raise(b->counter);
      storeCounters();
      ExtraPack::Switchfreely = true;
    }
    dragOrigin = arrayRef;
    isBeingDragged = true;
    // The drag is free from now until its swap ends; the selection itself goes half a second after the
    // touch, so a touch after the swap is an ordinary one again.
    ExtraPack::showCount(kFreeSwitch);
    disarmAfterUse(gm(), *b->id, -1);
    return;
  }
  if (reserved()) return;
  if (b->index == kColourChanger && !boosters::available(*b)) {
    // With none left the application still picks the next colour, unless the cell is covered.
    const Pos at = arrayRef;
    GameManager* host = gm();
    laterOn(host, kApplyDelay, [at, host] {
      if (Board* c = cellAt(at); c && !coveredForColourChanger(c)) nextColourLater(host);
    });
    return;
  }
  if (!boosters::available(*b) || !ExtraPack::takeOne(b->index)) return;
  reservedBooster = b->index;
  reservedAt = arrayRef;
  reservationHolds = 1;
  reservationApplied = false;
  reservationHost = gm();
  const int t = ++reservationTicket;
  const Pos at = arrayRef;
  later(kApplyDelay, [at, t] { applyBooster(at, t); });
}

void PieceTracker::makedelay() { applyBooster(arrayRef, reservationTicket); }

void PieceTracker::applyBooster(Pos at, int t) {
  // Taken meanwhile by the cell's panel, never reserved, or another touch's reservation.
  if (!reserved() || reservationTicket != t || reservationApplied) {
    storeCounters();
    return;
  }
  const boosters::Booster* b = boosters::byIndex(reservedBooster);
  Board* c = cellAt(at);
  // Disarmed or switched to another booster since the touch, or the cell is gone.
  if (!b || !c || Extrapack_btns::selectedPowerIs != *b->id) {
    giveBack();
    storeCounters();
    return;
  }
  reservationApplied = true;
  switch (b->index) {
    case kLollipop: lollipop(*c, at); break;
    case kColourBomb: colourBomb(*c, at); break;
    case kRowRocket: rocket(*c, at, true); break;
    case kColumnRocket: rocket(*c, at, false); break;
    case kChocoPlus: chocoPlus(*c, at); break;
    case kChocoGrid: chocoGrid(*c, at); break;
    case kColourChanger: colourChanger(*c, at); break;
    default: giveBack(); break;
  }
  // A use or a stop: either way the touch's own hold is over (the use's steps hold on by themselves).
  releaseHold(t);
  storeCounters();
}

void PieceTracker::makedelay_power() { Extrapack_btns::selectedPowerIs = "None"; }

void PieceTracker::changecolor() {
  if (ExtraPack* pack = ExtraPack::mee.get()) pack->colorbomb();
}

void PieceTracker::AfterLollyPopAnim() {
  if (Board* c = gm() ? gm()->iBoard(arrayRef) : nullptr) c->forceDestroyBox();
}

engine::Routine PieceTracker::moveNdestroyPiece(Pos at, int t) {
  auto visual = [at]() -> engine::GameObject* {
    Board* c = cellAt(at);
    return c && c->piece() ? c->piece()->thisPiece.get() : nullptr;
  };
  co_await engine::wait(1.8f);
  engine::Vector3 s{1, 1, 1};
  if (engine::GameObject* v = visual()) {
    engine::Vector3 p = v->transform()->localPosition();
    p.z -= 2;
    v->transform()->setLocalPosition(p);
    s = v->transform()->localScale();
    engine::TweenEngine::moveX(v, -25, 0.9f).setEase(engine::Ease::Linear);
    engine::TweenEngine::scale(v, {5, 5, s.z}, 0.3f).setAxes(true, true, false).setEase(engine::Ease::Linear);
  }
  co_await engine::wait(0.3f);
  if (engine::GameObject* v = visual())
    engine::TweenEngine::scale(v, {s.x, s.y, s.z}, 0.2f).setAxes(true, true, false).setEase(engine::Ease::Linear);
  co_await engine::wait(0.2f);
  if (engine::GameObject* v = visual()) {
    engine::TweenEngine::stop(v, engine::TweenKind::Scale);
    v->transform()->setLocalScale(s);
  }
  Board* c = cellAt(at);
  GameManager* g = board();
  if (c && g) {
    c->isBeingDelayed = true;
    const int score = c->pd() ? c->pd()->scorePerCube : 0;
    g->destroyInTime(c, 0.1f, score, true);
  }
  releaseHold(t);
}

engine::Routine PieceTracker::ApplyChocPower(Pos at, int t) {
  if (Board* c = cellAt(at)) c->isBeingDelayed = true;
  co_await engine::wait(0.5f);
  Board* c = cellAt(at);
  BombPiece* bomb = boardKind<BombPiece>(kinds::kBombPiece);
  if (c) {
    c->isBeingDelayed = false;
    raise(8);
    if (kindOn<VerticalPiece>(c) || kindOn<HorizontalPiece>(c)) {
      if (bomb) {
        bomb->HorizontalBomb(at, at);
        bomb->VerticleBomb(at, at);
      }
      if (Board* cell = cellAt(at)) cell->forceDestroyBox();
    } else if (kindOn<SpecialFive>(c)) {
      if (bomb) bomb->PellBombFive(at, at);
      if (Board* cell = cellAt(at)) cell->forceDestroyBox();
    } else {
      const bool wasBomb = kindOn<BombPiece>(c) != nullptr;
      c->forceDestroyBox();
      if (bomb) bomb->doBombPower(at, wasBomb ? 2 : 1);
    }
  }
  commonCodeForPowerUps();
  StoreManager::saveBoosterArray(ExtraPack::powerPacks);
  ExtraPack::showCount(kChocoGrid);
  releaseHold(t);
}
