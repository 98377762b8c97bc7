/*
 * Turns touches on a piece into swaps, booster uses and clicks. The drag lives in statics because
 * it starts on one tracker and ends on another: onMouseDown stores the origin cell, and
 * onMouseEnter of the piece reached compares its own cell with it and asks the GameManager for the
 * swap. Each tracker also lists itself in live() for as long as it exists.
 */
#include "board/PieceTracker.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "kinds/FrostPanel.h"
#include "kinds/LockedPanel.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"
#include "shell/services/AudioClipManager.h"

namespace {

void play(InGameSounds sound) {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(sound);
}

}  // namespace

PieceTracker::PieceTracker() {
  // Every piece visual gets a tracker: its methods are looked up once, not for each piece.
  static const std::array<const NamedMethod*, 4> kMethods = {
      methodOf("makedelay", &PieceTracker::makedelay), methodOf("makedelay_power", &PieceTracker::makedelay_power),
      methodOf("changecolor", &PieceTracker::changecolor),
      methodOf("AfterLollyPopAnim", &PieceTracker::AfterLollyPopAnim)};
  bindAll(kMethods);
  live().push_back(this);
}

// A copy is a separate object and needs its own entry in live(); a defaulted copy constructor
// would leave it out.
PieceTracker::PieceTracker(const PieceTracker& o)
    : engine::Component(o), arrayRef(o.arrayRef), Counter(o.Counter), isStabilized(o.isStabilized) {
  live().push_back(this);
}

PieceTracker::~PieceTracker() {
  auto& v = live();
  // Order in the list does not matter, so the last entry fills the gap and no others are shifted.
  // Searching from the back finds recently made trackers soonest.
  if (auto it = std::find(v.rbegin(), v.rend(), this); it != v.rend()) {
    *it = v.back();
    v.pop_back();
  }
}

GameManager* PieceTracker::gm() const { return BrixUtils::gm.get(); }

void PieceTracker::onMouseDown() {
  if (GameManager::gamePaused) return;
  play(InGameSounds::pick);
  if (GameManager* g = gm())
    if (engine::GameObject* marker = g->selecetedcandyobj.get()) {
      // The marker is shown before the booster check, so it also appears for a touch that uses a
      // booster and starts no drag.
      marker->setActive(true);
      marker->transform()->setPosition(transform()->position());
    }
  const std::string& armed = Extrapack_btns::selectedPowerIs;
  // An empty selection is none as well: the economy clears it to either.
  if (armed != "None" && !armed.empty()) {
    touchWithBooster(armed);
    return;
  }
  dragOrigin = arrayRef;
  isBeingDragged = true;
}

void PieceTracker::onMouseEnter() {
  WinningConditions* goals = BrixUtils::wc.get();
  if (Board::IsShuffling || GameManager::gamePaused || (goals && !goals->CanMakeMove())) return;
  // Entering the origin cell itself keeps the drag alive.
  if (!isBeingDragged || dragOrigin == arrayRef) return;
  if (isNeighbour(dragOrigin, arrayRef)) {
    play(InGameSounds::Switch);
    if (GameManager* g = gm()) g->draggedFromHere(dragOrigin, arrayRef);
  }
  // The first other cell ends the drag, neighbour or not, so one touch gives at most one swap.
  isBeingDragged = false;
}

void PieceTracker::onMouseUp() {
  if (GameManager::gamePaused) return;
  isBeingDragged = false;
  if (GameManager* g = gm())
    if (engine::GameObject* marker = g->selecetedcandyobj.get()) marker->setActive(false);
}

void PieceTracker::onMouseUpAsButton() {
  if (GameManager::gamePaused) return;
  BrixRelay::onPieceClick(arrayRef[0], arrayRef[1]);
}

bool PieceTracker::isNeighbour(std::array<int, 2> a, std::array<int, 2> b) const {
  GameManager* g = gm();
  Board* from = g ? g->iBoard(a) : nullptr;
  Board* to = g ? g->iBoard(b) : nullptr;
  if (!from || !to) return false;
  // Adjacency comes from the board's own neighbour list instead of coordinate arithmetic, so it
  // follows whatever neighbours() gives for the board's shape.
  BoardList around = from->neighbours();
  return std::find(around.begin(), around.end(), to) != around.end();
}

void PieceTracker::PellanSwap(std::array<int, 2> bb, std::array<int, 2> aa) {
  if (bb == aa || !isNeighbour(bb, aa)) return;
  // Set before the swap is requested, so it is already in force while draggedFromHere runs.
  ExtraPack::Switchfreely = true;
  if (GameManager* g = gm()) g->draggedFromHere(bb, aa);
  EnemyMove = true;
}

bool PieceTracker::IsBlockerPanel(PanelDefinition* kind) {
  // Kinds derived from these four count too, and null gives false.
  return dynamic_cast<RockPanel*>(kind) || dynamic_cast<LockedPanel*>(kind) || dynamic_cast<ShadedPanel*>(kind) ||
         dynamic_cast<FrostPanel*>(kind);
}

// These values belong to the class and outlast any single piece, so a drag or reservation would
// otherwise carry over. The list of trackers is left alone.
void PieceTracker::resetStatics() {
  isBeingDragged = false;
  dragOrigin = {};
  EnemyMove = false;
  reservedBooster = -1;
  reservedAt = {};
  reservationHolds = 0;
  reservationTicket = 0;
  reservationApplied = false;
  reservationHost = nullptr;
}
