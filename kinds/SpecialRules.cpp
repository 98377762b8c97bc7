/*
 * Gives the special kinds their shared steps for forming a piece at a run's root and for clearing
 * cells with a power. Directional and whole-board clears both pass through sweep, which hands one
 * cell at a time to the game manager with its hold time, or does nothing without a manager.
 * RunningSequences pairs its count with a generation number, so a ticket from before a reset
 * cannot lower the count that follows.
 */
#include "kinds/SpecialRules.h"

#include <utility>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/CustomAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/NormalPiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/VerticalPiece.h"
#include "shell/services/AudioClipManager.h"

namespace specials {

std::string rootTag(const Board& root) {
  GamePiece* p = root.piece();
  engine::GameObject* v = p ? p->thisPiece.get() : nullptr;
  return v ? v->tag : std::string();
}

// The tag is copied before any branch changes the piece. Both banana stages matter only while
// ismergeGame is set; otherwise such a root returns false, like a plain one. The character tags
// are tested in either mode.
bool rootTakenByMergeOrCharacter(Board& root, const char* mergeLog) {
  GameManager* g = BrixUtils::gm.get();
  if (!g || !root.piece()) return false;
  const std::string tag = rootTag(root);
  WinningConditions* goals = BrixUtils::wc.get();
  const bool merging = goals && goals->ismergeGame;
  if (merging && (tag == "banana" || tag == "banana2") && mergeLog) engine::log::info(mergeLog);
  if (merging && tag == "banana") {
    // Unlike a plain run, the upgraded piece is not checked again at once.
    root.piece()->resetMe(g->pieceType(kinds::kNormalPiece), 10);
    return true;
  }
  if (merging && tag == "banana2") {
    if (auto* plain = dynamic_cast<NormalPiece*>(g->pieceType(kinds::kNormalPiece)))
      plain->collectMergePiece(root, true);
    return true;
  }
  if (tag == "Pell_char" || tag == "Pell_bombchar") {
    root.destroyBox();
    return true;
  }
  return false;
}

// Only the visuals move; the cells keep their pieces while the tweens run. Each list is judged by
// its own size: with minCells 4, lists of 4 and 2 cells slide only the first.
void slideToRoot(Board& root, const std::vector<BoardList*>& lists, size_t minCells) {
  engine::GameObject* target = root.piece() ? root.piece()->thisPiece.get() : nullptr;
  if (!target) return;
  const engine::Vector3 to = target->transform()->localPosition();
  for (BoardList* list : lists) {
    if (!list || list->size() < minCells) continue;
    for (Board* b : *list) {
      if (b == &root || !b->piece() || (b->pd() && b->pd()->isSpecial)) continue;
      if (b->panel && dynamic_cast<LockedPanel*>(b->panel->pnd.get())) continue;
      if (engine::GameObject* v = b->piece()->thisPiece.get())
        engine::TweenEngine::moveLocal(v, to, 0.25f).setEase(engine::Ease::Linear);
    }
  }
}

float formingDelay() {
  GameManager* g = BrixUtils::gm.get();
  return g && g->gameState == GameState::GameActive ? 0.25f : 0.0f;
}

// The cell is looked up after the wait because the board can change meanwhile; a root no longer
// filled by then is left alone.
engine::Routine convertRoot(PieceDefinition* kind, int x, int y, float delay) {
  co_await engine::wait(delay);
  GameManager* g = BrixUtils::gm.get();
  Board* root = g ? g->iBoard(x, y) : nullptr;
  if (!root || !root->isFilled()) co_return;
  root->convertToSpecial(kind);
  root->panelHit();
  g->lockJustCreated(x, y, 0.3f);
}

bool isColourBomb(const Board* cell) { return cell && dynamic_cast<SpecialFive*>(cell->pd()); }

bool isLineKind(const PieceDefinition* kind) {
  return dynamic_cast<const HorizontalPiece*>(kind) || dynamic_cast<const VerticalPiece*>(kind);
}

bool freeSwitchSelected() { return Extrapack_btns::selectedPowerIs == StoreManager::FREESWITCH; }

void countPower(int index) {
  GameManager* g = BrixUtils::gm.get();
  // Negative values are turned away before the cast, which would make them huge.
  if (!g || index < 0 || index >= static_cast<int>(g->matchPowerupCount.size())) return;
  ++g->matchPowerupCount[static_cast<size_t>(index)];
}

void sweep(Board* cell, float hold, int score) {
  if (GameManager* g = BrixUtils::gm.get(); g && cell) g->destroyInTime(cell, hold, score, false);
}

void sweepDirection(Board& from, BoardDirection d, float hold, int score, bool skipColourBombs) {
  for (Board* b : from.getAllBoardInDirection(d)) {
    // A skipped colour bomb gets no hold either, and the sweep carries on behind it.
    if (skipColourBombs && isColourBomb(b)) continue;
    sweep(b, hold, score);
  }
}

void diamondWave(std::array<int, 2> centre, int score) {
  GameManager* g = BrixUtils::gm.get();
  if (!g) return;
  const int px = centre[0], py = centre[1];
  for (int i = 0; i < g->boardWidth; ++i)
    for (int j = 0; j < g->boardHeight; ++j) {
      // From centre (4, 4), i = 2 and j = 1 give a hold of 0.15 s for (2, 3), (6, 5), (2, 5) and
      // (6, 3). Offsets over the full width and height reach the far edge from any centre on the
      // board.
      const float hold = static_cast<float>(i + j) * 0.05f;
      const std::array<std::array<int, 2>, 4> cells{{{px - i, py - j}, {px + i, py + j}, {px - i, py + j}, {px + i, py - j}}};
      for (const auto& c : cells)
        if (Board* b = g->iBoard(c)) sweep(b, hold, score);
    }
}

void showEffect(animType kind, std::array<int, 2> cell, int slotNum) {
  GameManager* g = BrixUtils::gm.get();
  if (CustomAnimations* effects = g ? g->animScript.get() : nullptr) effects->doAnim(kind, cell, slotNum);
}

void playSound(InGameSounds sound) {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(sound);
}

// Either value starts a new generation, so tickets already out can no longer lower the count.
// Forcing true leaves a count of 1 that no ticket owns.
RunningSequences& RunningSequences::operator=(bool held) {
  ++generation_;
  count_ = held ? 1 : 0;
  return *this;
}

void RunningSequences::levelStarts() { *this = false; }

RunningSequences::Ticket::Ticket(RunningSequences* owner) : owner_(owner), generation_(owner->generation_) {
  ++owner->count_;
}

RunningSequences::Ticket::Ticket(Ticket&& o) noexcept
    : owner_(std::exchange(o.owner_, nullptr)), generation_(o.generation_) {}

RunningSequences::Ticket& RunningSequences::Ticket::operator=(Ticket&& o) noexcept {
  if (this != &o) {
    // The sequence this ticket already holds must be counted off before its owner is overwritten,
    // or its share of the count would stay.
    release();
    owner_ = std::exchange(o.owner_, nullptr);
    generation_ = o.generation_;
  }
  return *this;
}

// Clearing the owner first makes a second call do nothing, such as the destructor after an early
// release. Example: a ticket of generation 3 outlives a reset to 4, and a new ticket makes the
// count 1; releasing the old one compares 3 with 4 and leaves the 1.
void RunningSequences::Ticket::release() {
  RunningSequences* owner = std::exchange(owner_, nullptr);
  // A count forced or cleared since this sequence began is no longer this sequence's to lower.
  if (owner && owner->generation_ == generation_ && owner->count_ > 0) --owner->count_;
}

}  // namespace specials
