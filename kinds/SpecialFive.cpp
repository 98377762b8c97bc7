/*
 * Runs the piece formed by five in line. Several of its powers are routines that send beams from
 * the point aa to the pieces of one colour, then destroy, convert or repaint them; effGMList holds
 * the beams that clearBeams removes. powerMatched picks the routine for a swap, while the
 * specialfive_ and pellan methods start one for a given cell. The board can change during a wait,
 * so the routines look cells up again or keep weak pointers. Tickets from BoardShouldNotStable
 * hold back the settle while a sequence runs.
 */
#include "kinds/SpecialFive.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "effects/ComboPopUp.h"
#include "economy/inlevel/ExtraPack.h"
#include "effects/CustomAnimations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/BombPiece.h"
#include "kinds/ClimbingPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/NormalPiece.h"
#include "kinds/RainbowPiece.h"
#include "kinds/SurprisePiece.h"
#include "kinds/TimerBombPiece.h"
#include "kinds/VerticalPiece.h"
#include "shell/services/AudioClipManager.h"

namespace {

// Frost gets special treatment: the colour clear sends it no beam, and a conversion leaves the
// piece beneath it as it is.
bool frostCovered(const Board& c) {
  engine::GameObject* front = c.panel ? c.panel->frontPanel.get() : nullptr;
  return front && front->tag == "Frost";
}

// Wider than frostCovered, since a front visual with another tag counts too.
bool hasFrontLayer(const Board& c) { return c.panel && c.panel->frontPanel.get(); }

// A plain (non-special) piece of the colour.
bool ofColour(const Board& c, int colour) {
  // The filled test comes first because the kind and the piece are dereferenced after it.
  return c.isFilled() && !c.pd()->isSpecial && c.piece()->slotNum == colour;
}

// Enlarged by 1.2, then pulsing down to 0.8 of that until stopped.
void pulse(engine::GameObject* v) {
  if (!v) return;
  // A visual at scale 1 jumps to 1.2 and then swings between 1.2 and 0.96. The jump is written to
  // the transform, so stopping the tween alone does not undo it; calm restores the cell's default
  // scale.
  const engine::Vector3 s = v->transform()->localScale() * 1.2f;
  v->transform()->setLocalScale(s);
  engine::TweenEngine::scale(v, s * 0.8f, 0.2f).setLoop(engine::LoopType::PingPong);
}

// Back to rest before the piece goes.
void calm(Board& c) {
  if (engine::GameObject* v = c.piece() ? c.piece()->thisPiece.get() : nullptr) {
    // Only the pulse stops: a piece still falling keeps its fall.
    engine::TweenEngine::stop(v, engine::TweenKind::Scale);
    v->transform()->setLocalScale(c.defaultScale);
  }
  c.isBeingDelayed = false;
}

// A null piece gives an empty weak pointer, which later locks to null like that of a destroyed
// piece.
std::weak_ptr<GamePiece> weakOf(GamePiece* p) { return p ? p->weak_from_this() : std::weak_ptr<GamePiece>(); }

}  // namespace

bool SpecialFive::matchConditions(int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl, BoardList& tlbr) {
  // The lists leave out the root, so a list of 4 means five in line: two matching pieces above and
  // two below give y a size of 4 and pass, while one above and two below do not.
  if (x.size() <= 3 && y.size() <= 3 && tlbr.size() <= 3 && trbl.size() <= 3) return false;
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  if (!root) return false;
  // The match still counts as taken, but no new piece is formed on this root.
  if (specials::rootTakenByMergeOrCharacter(*root)) return true;
  const float delay = specials::formingDelay();
  if (delay > 0) specials::slideToRoot(*root, {&x, &y, &trbl, &tlbr}, 4);
  // The conversion waits as long as the slide, so the root changes once the matched pieces have
  // had time to reach it.
  startRoutine(convertToSpecialFive(xPos, yPos, delay));
  return true;
}

engine::Routine SpecialFive::convertToSpecialFive(int xPos, int yPos, float delay) {
  co_await engine::wait(delay);
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  // The root was filled when the match was found, but it may have been emptied during the delay.
  if (!root || !root->isFilled()) co_return;
  root->convertToSpecial(this, 0);
  g->lockJustCreated(xPos, yPos, 0.3f);
  // A lock under the new bomb breaks.
  if (root->panel && dynamic_cast<LockedPanel*>(root->panel->pnd.get())) {
    // Zeroing the durability first makes one hit enough, however many points the lock had left.
    root->panel->durability = 0;
    root->panel->gotHit();
  }
}

// Destroyed outside a swap, the piece has no partner to name a colour, so one is drawn at random.
// The upper bound is exclusive: with 5 active types the colour is 0 to 4.
bool SpecialFive::performPower(std::array<int, 2> arrayRef) {
  GameManager* g = gm();
  const int colour = engine::Random::range(0, g ? g->NumOfActiveType : 1);
  startRoutine(specialFiveColored(arrayRef, arrayRef, colour, 2.0f, true));
  return false;
}

void SpecialFive::playSound() { specials::playSound(InGameSounds::SpecialMatch); }

// The beam starts at aa, so the caller must have set aa before the first beam. Without a template
// name no beam appears and the sequence goes on with its waits unchanged.
void SpecialFive::spawnBeam(const Board& target) {
  engine::GameObject* beam = FivepowerAnim.empty() ? nullptr : engine::instantiate(FivepowerAnim, aa + engine::Vector3{0, 0, -5});
  if (!beam) return;
  effGMList.emplace_back(beam);
  // The travelling part is the second child; a beam without one travels whole.
  engine::Transform* t = beam->transform();
  engine::GameObject* head = t->childCount() > 1 ? t->getChild(1)->gameObject() : beam;
  engine::TweenEngine::move(head, target.position, 0.6f);
}

// An entry may already have lost its object, so each is tested before it is destroyed.
void SpecialFive::clearBeams() {
  for (auto& beam : effGMList)
    if (engine::GameObject* b = beam.get()) engine::destroy(b);
  effGMList = {};
}

// The colour clear works in two passes: the first sends a beam to each matching piece and sets it
// pulsing, the second, 2 s later, searches the board afresh and destroys the colour. A matching
// piece that arrived in between is therefore destroyed as well, and one that has gone is not
// touched. The source piece goes last, after its own delay.
engine::Routine SpecialFive::specialFiveColored(std::array<int, 2>, std::array<int, 2> thisBd, int slotNum,
                                                float delay, bool visuals) {
  engine::log::debug("--------- specialFive 33333333");
  // The ticket lives in the routine's frame, so it is held across the waits and let go on an early
  // co_return as well as at the normal end.
  specials::RunningSequences::Ticket running = BoardShouldNotStable.begin();
  if (visuals) specials::playSound(InGameSounds::MatchFive);
  GameManager* g = gm();
  if (!g) co_return;
  // Read now, while the source still has its visual; otherwise aa keeps the value a caller gave
  // it.
  if (Board* source = g->iBoard(thisBd); source && source->piece() && source->piece()->thisPiece)
    aa = source->piece()->thisPiece->transform()->position();
  auto ended = [] {
    WinningConditions* goals = WinningConditions::obj.get();
    return goals && goals->isGameOver;
  };
  // After the game is over the switch sound plays once here instead of once for each target.
  if (ended()) specials::playSound(InGameSounds::Switch);
  if (WinningConditions* goals = WinningConditions::inPlay()) goals->pieceBackTransImgAnim(0.2f, 0.7f);
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      // Fetched again for each cell, because the wait below may outlast the board.
      if (!(g = gm())) co_return;
      Board* c = g->iBoard(x, y);
      if (!c || !ofColour(*c, slotNum)) continue;
      if (!frostCovered(*c)) spawnBeam(*c);
      if (!ended()) specials::playSound(InGameSounds::Switch);
      std::weak_ptr<Board> held = c->weak_from_this();
      co_await engine::wait(0.005f);
      // The cell may hold another piece after the wait, so the colour is tested again before the
      // pulse starts.
      if (auto now = held.lock(); now && ofColour(*now, slotNum)) pulse(now->piece()->thisPiece.get());
    }
  // Beams fly for 0.6 s, so even the last one has landed before they are cleared.
  co_await engine::wait(2.0f);
  if (!(g = gm())) co_return;
  if (WinningConditions* goals = WinningConditions::inPlay()) goals->pieceBackTransImgAnim(1.0f, 0);
  clearBeams();
  g->forEachCell([&](Board& c) {
    if (!ofColour(c, slotNum)) return;
    // The pulse has to end first, or the looping scale tween would still be running when the piece
    // is destroyed.
    calm(c);
    g->destroyInTime(&c, 0.01f, scorePerCube, false);
  });
  if (Board* source = g->iBoard(thisBd); source && source->isFilled()) g->destroyInTimeMarked(thisBd, delay, scorePerCube);
  co_await engine::wait(0.5f);
}

// With execute false this only answers whether the pair combines. The partner's kind decides the
// result: plain-like pieces clear their colour, line pieces and bombs spread their kind over their
// colour, and a second piece of this kind clears outward from the swap. Any other partner gives
// false.
bool SpecialFive::powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                               GamePiece* otherGp) {
  if (specials::freeSwitchSelected()) return false;
  ComboPopUp::IsColorBombUsed = true;
  if (!otherGp || !otherGp->pd || !thisGp) return false;
  PieceDefinition* other = otherGp->pd.get();
  if (dynamic_cast<NormalPiece*>(other) || dynamic_cast<TimerBombPiece*>(other) ||
      dynamic_cast<SurprisePiece*>(other) || dynamic_cast<ClimbingPiece*>(other) ||
      dynamic_cast<RainbowPiece*>(other)) {
    if (execute) startRoutine(specialMergeFive(posA, posB, thisGp, otherGp, 0));
    return true;
  }
  const bool vertical = dynamic_cast<VerticalPiece*>(other) != nullptr;
  if (vertical || dynamic_cast<HorizontalPiece*>(other)) {
    if (!execute) return true;
    // Counted only after the execute test, so asking about a possible swap leaves the count alone.
    specials::countPower(vertical ? 8 : 7);
    startRoutine(doPowerMergeFiveVH(posA, posB, thisGp, otherGp, 0, vertical));
    return true;
  }
  if (dynamic_cast<BombPiece*>(other)) {
    if (!execute) return true;
    specials::countPower(9);
    startRoutine(doPowerMergeFiveBombPiece(posA, posB, thisGp, otherGp, 0));
    return true;
  }
  if (dynamic_cast<SpecialFive*>(other)) {
    if (!execute) return true;
    specials::countPower(10);
    startRoutine(doPowerMergeFiveFive(posA, posB, thisGp, otherGp));
    return true;
  }
  return false;
}

engine::Routine SpecialFive::specialMergeFive(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                              GamePiece* otherGp, float) {
  GameManager* g = gm();
  if (!g) co_return;
  // The two pieces are held weakly over the merge, since either can be destroyed before it ends.
  std::weak_ptr<GamePiece> bomb = weakOf(thisGp), partner = weakOf(otherGp);
  g->mergePieces(posA, posB, false);
  co_await engine::wait(g->gemSwitchSpeed);
  auto b = bomb.lock(), p = partner.lock();
  Board* source = b ? b->cell() : nullptr;
  if (!source || !p) co_return;
  // A fallback start for the beams: specialFiveColored replaces it with the source's own position
  // if the source still has a visual.
  aa = p->position;
  const int colour = p->slotNum;
  const std::array<int, 2> at = source->arrayRef;
  // Releasing both before the long wait keeps this routine from holding destroyed pieces alive.
  b.reset();
  p.reset();
  co_await specialFiveColored(at, at, colour, 0.1f, true);
}

PieceDefinition* SpecialFive::lineKind(bool vertical) const {
  GameManager* g = gm();
  return g ? g->pieceType(vertical ? kinds::kVerticalPiece : kinds::kHorizontalPiece) : nullptr;
}

// The partner's colour picks the targets, and they become line pieces of the partner's own
// direction.
engine::Routine SpecialFive::doPowerMergeFiveVH(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                                GamePiece* otherGp, float, bool vertpwr) {
  if (!thisGp || !otherGp) co_return;
  co_await conversionSequence({posA, posB, thisGp, otherGp}, otherGp->slotNum,
                              {"--------- specialFive 55555", lineKind(vertpwr), 0, false, 0.4f});
}

engine::Routine SpecialFive::doPowerMergeFiveBombPiece(std::array<int, 2> posA, std::array<int, 2> posB,
                                                       GamePiece* thisGp, GamePiece* otherGp, float) {
  GameManager* g = gm();
  if (!g || !thisGp || !otherGp) co_return;
  co_await conversionSequence({posA, posB, thisGp, otherGp}, otherGp->slotNum,
                              {"--------- specialFive 4444444", g->pieceType(kinds::kBombPiece), 0.005f, true, 0.2f});
}

engine::Routine SpecialFive::specialFiveColoredVH(std::array<int, 2> thisBd, int slotNum, float delay, int i) {
  // 0 gives horizontal pieces and 1 vertical ones; another value leaves the kind null, and the
  // sequence then draws a direction for each piece.
  PieceDefinition* into = i == 0 ? lineKind(false) : i == 1 ? lineKind(true) : nullptr;
  Origin from;
  // A tapped start has one cell and no partner, so both positions name that cell.
  from.posA = from.posB = thisBd;
  from.tapped = true;
  from.delay = delay;
  co_await conversionSequence(from, slotNum, {"--------- specialFive 222222", into, 0.05f, false, 0.4f});
}

engine::Routine SpecialFive::specialFiveColoredBomb(std::array<int, 2> thisBd, int slotNum) {
  GameManager* g = gm();
  if (!g) co_return;
  Origin from;
  from.posA = from.posB = thisBd;
  from.tapped = true;
  // The bombs' sequence holds neither the settle nor the end of the level.
  co_await conversionSequence(from, slotNum,
                              {"--------- specialFive 11111", g->pieceType(kinds::kBombPiece), 0.05f, false, 0.4f,
                               false, true, true});
}

// The shared course of the conversions, started by a swap or by a tap. It removes the source,
// sends beams to the plain pieces of the colour, converts them, lets them pulse for 2 s and then
// fires them one by one. Conversion happens either cell by cell as the beams go out or for the
// whole board together. toBeDestroyed holds the firing queue and pulsedOnly the frosted pieces
// that must merely be calmed at the end.
engine::Routine SpecialFive::conversionSequence(Origin from, int colour, Conversion how) {
  engine::log::debug(how.logLine);
  // An empty ticket holds nothing; it is filled only for sequences that keep the board from
  // settling.
  specials::RunningSequences::Ticket running;
  if (how.holdsSettle) running = BoardShouldNotStable.begin();
  GameManager* g = gm();
  // A swap needs both of its pieces, whereas a tap works from the cell alone.
  if (!g || (!from.tapped && (!from.bomb || !from.partner))) co_return;
  std::weak_ptr<GamePiece> bomb = weakOf(from.bomb), partner = weakOf(from.partner);
  if (!from.tapped) g->mergePieces(from.posA, from.posB, true);
  co_await engine::wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  playSound();
  std::vector<std::weak_ptr<GamePiece>> toBeDestroyed;
  const std::array<int, 2> tappedCell = from.posB;
  if (from.tapped) {
    Board* t = g->iBoard(tappedCell);
    if (GamePiece* p = t ? t->piece() : nullptr; p && p->thisPiece) aa = p->thisPiece->transform()->position();
    g->destroyInTimeMarked(tappedCell, from.delay, scorePerCube);
  } else {
    if (auto b = bomb.lock())
      if (Board* c = b->cell()) g->destroyInTimeMarked(c->arrayRef, 0, scorePerCube);
    if (auto p = partner.lock()) aa = p->position;
    // The partner enters the queue first, so in fixed order it fires before the converted pieces.
    toBeDestroyed.push_back(partner);
  }
  // The source must not be its own target: a tap excludes it by cell, a swap excludes both pieces
  // by identity because the merge may have moved them.
  auto target = [&](const Board& c) {
    if (!ofColour(c, colour) || !c.piece()->thisPiece) return false;
    if (from.tapped) return c.arrayRef != tappedCell;
    auto b = bomb.lock(), p = partner.lock();
    return c.piece() != b.get() && c.piece() != p.get();
  };
  // Frost-covered targets pulse without converting; their pulse ends with the sequence.
  std::vector<std::weak_ptr<GamePiece>> pulsedOnly;
  auto convert = [&](Board& c) {
    if (how.pulseAll) pulse(c.piece()->thisPiece.get());
    if (frostCovered(c)) {
      if (how.pulseAll) pulsedOnly.push_back(c.piece()->weak_from_this());
      return;
    }
    // A climbing piece keeps its kind, yet it still pulses and joins the firing queue.
    if (!dynamic_cast<ClimbingPiece*>(c.pd()))
      c.piece()->specialMe(how.into ? how.into : lineKind(engine::Random::range(0, 2) == 1));
    specials::showEffect(animType::CONVERTSPEC, c.arrayRef, -1);
    toBeDestroyed.push_back(c.piece()->weak_from_this());
    // Started after the conversion, so that it acts on the visual the piece has now.
    pulse(c.piece()->thisPiece.get());
  };
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      if (!(g = gm())) co_return;
      Board* c = g->iBoard(x, y);
      if (!c || !target(*c)) continue;
      // This test is wider than the frost test in convert: a piece behind another front layer is
      // converted without a beam.
      if (!hasFrontLayer(*c)) spawnBeam(*c);
      if (how.beamPace > 0) co_await engine::wait(how.beamPace);
      if (!how.convertAtBeam) continue;
      if (!(g = gm())) co_return;
      // The pause may have changed the cell, so it is looked up and tested again.
      if (Board* now = g->iBoard(x, y); now && target(*now)) convert(*now);
    }
  if (!how.convertAtBeam) {
    // The same 0.6 s a beam travels, so the pieces change as the last beams land.
    co_await engine::wait(0.6f);
    if (!(g = gm())) co_return;
    g->forEachCell([&](Board& c) {
      if (target(c)) convert(c);
    });
  }
  co_await engine::wait(2.0f);
  clearBeams();
  if (from.tapped)
    if (WinningConditions* goals = WinningConditions::inPlay()) goals->pieceBackTransImgAnim(1.0f, 0);
  // One piece fires at a time, and an earlier blast may already have taken later entries. Those
  // are dropped without a pause: with a pause of 0.4 s, five queued pieces of which two are gone
  // take 1.2 s.
  while (!toBeDestroyed.empty()) {
    const size_t at = how.randomOrder ? static_cast<size_t>(engine::Random::range(0, static_cast<int>(toBeDestroyed.size()))) : 0;
    auto p = toBeDestroyed[at].lock();
    // Taken out before it fires, so the queue shrinks on every pass and the loop ends even when
    // the piece is gone.
    toBeDestroyed.erase(toBeDestroyed.begin() + static_cast<std::ptrdiff_t>(at));
    Board* c = p && p->pd ? p->cell() : nullptr;
    if (!c) continue;
    // The cell is known now, so the piece is released before destroyBox and this routine does not
    // prolong its life.
    p.reset();
    calm(*c);
    c->destroyBox();
    co_await engine::wait(how.firingPause);
  }
  for (auto& entry : pulsedOnly)
    if (auto p = entry.lock())
      if (Board* c = p->cell(); c && c->piece() == p.get()) calm(*c);
  if (how.randomOrder) co_return;
  co_await engine::wait(0.5f);
}

// Two of these pieces together need no colour: after the merge both cells are cleared and a wave
// spreads from posB.
engine::Routine SpecialFive::doPowerMergeFiveFive(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece*,
                                                  GamePiece*) {
  GameManager* g = gm();
  if (!g) co_return;
  g->mergePieces(posA, posB, false);
  co_await engine::wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  specials::playSound(InGameSounds::BombSoundFX);
  Board* centre = g->iBoard(posB);
  // Shown before the cells are cleared, because the colour is read from the piece at posB; -1
  // stands for no colour.
  specials::showEffect(animType::BOMB, posB, centre && centre->piece() ? centre->piece()->slotNum : -1);
  g->destroyInTimeMarked(posA, 0, scorePerCube);
  g->destroyInTimeMarked(posB, 0, scorePerCube);
  specials::diamondWave(posB, scorePerCube);
}

void SpecialFive::specialfive_powerup(std::array<int, 2> arrayRef, std::array<int, 2> thisBd, int slotNum, float delay,
                                      bool visuals) {
  startRoutine(specialFiveColored(arrayRef, thisBd, slotNum, delay, visuals));
}

void SpecialFive::specialfive_pell(std::array<int, 2>, std::array<int, 2> thisBd, int slotNum, float delay, bool,
                                   int i) {
  startRoutine(specialFiveColoredVH(thisBd, slotNum, delay, i));
}

void SpecialFive::specialfive_pell_bomb(std::array<int, 2>, std::array<int, 2> thisBd, int slotNum, float, bool) {
  startRoutine(specialFiveColoredBomb(thisBd, slotNum));
}

// Ends like a swap of two such pieces, but from a single cell and without a merge to wait for.
void SpecialFive::BlastFullBoard(std::array<int, 2> posB) {
  GameManager* g = gm();
  if (!g) return;
  specials::playSound(InGameSounds::BombSoundFX);
  Board* centre = g->iBoard(posB);
  specials::showEffect(animType::BOMB, posB, centre && centre->piece() ? centre->piece()->slotNum : -1);
  g->destroyInTimeMarked(posB, 0, scorePerCube);
  specials::diamondWave(posB, scorePerCube);
}

void SpecialFive::colorChange_pellan(std::array<int, 2>, std::array<int, 2> thisBd, int slotNum, float, bool visuals) {
  GameManager* g = gm();
  Board* tapped = g ? g->iBoard(thisBd) : nullptr;
  if (GamePiece* p = tapped ? tapped->piece() : nullptr; p && p->thisPiece) {
    // Stored before the routine starts, since its beams all leave from this point.
    aa = p->thisPiece->transform()->position();
    engine::log::info("colour changer from " + std::to_string(aa.x) + ", " + std::to_string(aa.y) + ", " +
                      std::to_string(aa.z));
  }
  startRoutine(Pell_ColorChange(thisBd, slotNum, visuals));
}

// Repaints the tapped cell and then the plain pieces of slotNum, one beam after another, column by
// column. Each target costs 0.2 s of flight, so 10 of them take 2 s after the opening 0.2 s.
engine::Routine SpecialFive::Pell_ColorChange(std::array<int, 2> thisBd, int slotNum, bool visuals) {
  GameManager* g = gm();
  if (!g) co_return;
  if (visuals) specials::playSound(InGameSounds::MatchFive);
  startRoutine(ChangeColorInTime(thisBd, 0.2f));
  if (Board* tapped = g->iBoard(thisBd)) tapped->isActive = true;
  co_await engine::wait(0.2f);
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      if (!(g = gm())) co_return;
      Board* c = g->iBoard(x, y);
      if (!c || !ofColour(*c, slotNum)) continue;
      // Held through a Ref, so a beam destroyed during its flight reads as null afterwards.
      engine::Ref<engine::GameObject> beam =
          FivepowerAnim.empty() ? nullptr : engine::instantiate(FivepowerAnim, aa);
      if (engine::GameObject* b = beam.get()) engine::TweenEngine::move(b, c->position, 0.2f);
      co_await engine::wait(0.2f);
      // Started rather than awaited: the repaint stays alive for 3 s after changing the colour and
      // would otherwise stall the next beam.
      startRoutine(ChangeColorInTime({x, y}, 0.1f));
      if (engine::GameObject* b = beam.get()) engine::destroy(b);
    }
}

engine::Routine SpecialFive::ChangeColorInTime(std::array<int, 2> cell, float delay) {
  co_await engine::wait(delay);
  GameManager* g = gm();
  Board* c = g ? g->iBoard(cell) : nullptr;
  if (!c || !c->isFilled() || !c->pd()) co_return;
  // Read after the delay, so the colour in force at the moment of repainting is used.
  const int colour = ExtraPack::ColorPowerNumber;
  // A line piece or a bomb of the colour is repainted too and keeps its own look in the new colour.
  if (engine::GameObject* v = c->piece()->thisPiece.get()) {
    const std::string look = c->pd()->getSkin(colour);
    if (auto* sprite = v->getComponent<engine::SpriteRenderer>()) sprite->sprite = look;
    v->name = look + "(Clone)";
  }
  // Changed even when there is no visual, because matching goes by slotNum and not by the sprite.
  c->piece()->slotNum = colour;
  std::weak_ptr<Board> held = c->weak_from_this();
  co_await engine::wait(3.0f);
  // The cell is made active 3 s after the repaint, provided it still exists.
  if (auto now = held.lock()) now->isActive = true;
}

// Null without a board, or when the table's entry is of another class.
SpecialFive* SpecialFive::activeBoardKind() {
  GameManager* g = BrixUtils::gm.get();
  return g ? dynamic_cast<SpecialFive*>(g->pieceType(kinds::kSpecialFive)) : nullptr;
}

// The goals decide whether this kind may fall in; without goals it never does.
PieceDefinition* SpecialFive::chanceToSpawnThis(int, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  return goals && goals->canSpawnPower(kinds::kSpecialFive) ? this : nullptr;
}

// With several components enabled in turn, the latest one is kept.
void SpecialFive::onEnable() { mee = this; }

// Static values outlive the board: a leftover hold could block the next settle, and mee could
// point at a destroyed component.
void SpecialFive::resetStatics() {
  BoardShouldNotStable = false;
  mee = nullptr;
}
