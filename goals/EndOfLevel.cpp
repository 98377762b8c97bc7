/*
 * Ends a board or the whole level: gameOver claims the end, plays the win banner, turns leftover
 * moves or seconds into special pieces, pops the specials, waits for the board to settle, then
 * shows the result and, after a win, saves progress. The steps are routines run on the goal
 * checker, so they fetch the manager again after waits. levelEnding and the board's gameState
 * together keep a second end from starting. Conversions run beside the bonus loop and report
 * through conversionsPending_, which tells the loop whether specials are still on their way.
 */
#include "goals/EndOfLevel.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "effects/BoyAnimController.h"
#include "effects/ComboPopUp.h"
#include "effects/CustomAnimations.h"
#include "effects/GirlAnimController.h"
#include "effects/ShuffleAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "goals/BoomEffect.h"
#include "goals/MultiGameManager.h"
#include "goals/GoalTweens.h"
#include "goals/WinningConditions.h"
#include "kinds/BombPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/NormalPiece.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/VerticalPiece.h"
#include "shell/services/GameFlags.h"
#include "board/ScreenCalls.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/UIResolutionSet.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
// Conversions per batch, and the waits of the sequence.
constexpr int kBatch = 5;
constexpr float kConvertStep = 0.1f;
constexpr float kSettlePoll = 0.25f;
constexpr float kMoveSearchPoll = 0.5f;
constexpr float kFinalSettlePoll = 0.2f;
// Outlasts the banner: its waits add up to 4 s when started without delay, and its last tween ends
// about 0.65 s later.
constexpr float kBannerWait = 5;
// Where the conversion effect starts (x at design width) and how long it flies and shows.
constexpr float kEffectX = -7.5f, kEffectY = 14.5f, kEffectZ = -10;
constexpr float kEffectFlight = 0.5f, kConvertDelay = 0.75f;
// A colour bomb found again at the cell popped last waits this many finds before it may pop again.
constexpr int kColourBombFinds = 50;

bool plain(const Board& cell) { return cell.isFilled() && dynamic_cast<NormalPiece*>(cell.pd()) != nullptr; }

// Covers every destructible kind that is not a NormalPiece. Indestructible kinds must stay out,
// because the popping loops run until no special is found and would never end on one.
bool special(const Board& cell) {
  PieceDefinition* kind = cell.pd();
  return kind && !dynamic_cast<NormalPiece*>(kind) && kind->isDestructible;
}

// A kind component of the board: its own kinds table first, then the scene's "PiecesManager", then the
// board's piece holder, whatever the scene named it.
template <class T>
T* pieceKind(const GameManager& gm) {
  for (const auto& k : gm.pieceTypes)
    if (auto* found = dynamic_cast<T*>(k.get())) return found;
  if (GameObject* holder = GameObject::find("PiecesManager"))
    if (T* found = holder->getComponentInChildren<T>()) return found;
  GameObject* own = gm.pieceManager.get();
  return own ? own->getComponentInChildren<T>() : nullptr;
}

PieceDefinition* randomLineOrBomb(const GameManager& gm) {
  switch (engine::Random::range(0, 3)) {
    case 0: return pieceKind<HorizontalPiece>(gm);
    case 1: return pieceKind<VerticalPiece>(gm);
    default: return pieceKind<BombPiece>(gm);
  }
}

// A float as its plain text: "7" for 7, "2.5" for 2.5.
std::string numberText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// ---- the sequence ----

engine::Routine EndOfLevel::gameOver(bool isOverd, float aa) {
  // isOverd is true for a loss and false for a win. The checks come after the delay aa, so another
  // end may take the level during that wait and this one then does nothing.
  WinningConditions& goals = *wc_;
  co_await engine::wait(aa);
  const engine::Ref<GameManager> board = goals.manager();
  // One end per level, and one per board: a second losing piece, a late close of the offer or a second
  // win of a board that has handed over changes nothing.
  const bool claimed = isOverd && failClaimed_ && levelEnding.get() == wc_;
  if ((levelEnding && !claimed) || (board && board->gameState != GameState::GameActive)) co_return;
  failClaimed_ = false;
  if (ComboPopUp* combo = ComboPopUp::obj.get()) combo->forceHide();
  if (board) board->gameState = GameState::GameFinalizing;
  if (handOver(isOverd)) co_return;
  // Claimed only once a handover is ruled out: a board that hands over leaves levelEnding empty,
  // so a later board can still end the level.
  levelEnding = wc_;
  // The colour-bomb guard starts afresh: cells of an earlier level mean nothing here.
  prevX = prevY = -1;
  PCountt = 0;
  popped.reset();
  if (board) board->canMove = false;
  goals.isGameOver = true;
  co_await engine::wait(Pell_charpiece::Charcheckgotofail ? 0.3f : 0.5f);
  if (!isOverd) {
    goals.startRoutine(showMovesDistributeEffect(0));
    co_await engine::wait(kBannerWait);
  }
  // The flag skips the bonus and the final pops, but the board must still settle before the result
  // shows. It is read once here, so setting it later does not stop a running bonus.
  if (!GameFlags::EndCLick) {
    if (specialTheLeftovers) {
      while (!goals.manager() || !goals.manager()->checkedPossibleMove) co_await engine::wait(kMoveSearchPoll);
      co_await leftoverBonus();
    }
    co_await finalPops();
  }
  while (!WinningConditions::boardSettled()) co_await engine::wait(kFinalSettlePoll);
  if (GameManager* g = goals.manager()) g->gameState = GameState::GameOver;
  ShuffleAnimation::Instance()->hideShuffleObject();
  finishLevel(isOverd);
}

// Reserves the level for a loss before gameOver runs. From then on a win is refused, and only
// gameOver(true, ...) from this same checker gets through, so a caller that receives true has to
// follow up with it.
bool EndOfLevel::claimFail() {
  GameManager* board = wc_->manager();
  if (levelEnding || (board && board->gameState != GameState::GameActive)) return false;
  levelEnding = wc_;
  failClaimed_ = true;
  // No move while the hazard's fail plays out.
  if (board) board->canMove = false;
  return true;
}

// Returns true when a won board passes play on. With 3 boards, winning board 0 or 1 moves to the
// next; on board 2 the test 2 + 1 >= 3 holds, so the level ends normally. A loss on any board ends
// the level at once.
bool EndOfLevel::handOver(bool isOverd) {
  MultiGameManager* boards = MultiGameManager::mee.get();
  if (!WinningConditions::isMultiBoard || isOverd || !boards || MultiGameManager::BoardOver ||
      MultiGameManager::ActiveBoard + 1 >= TeskLevelParserXML::totalBrds)
    return false;
  // A won board with boards left hands play to the next one; no banner, bonus or result.
  ++MultiGameManager::ActiveBoard;
  wc_->HideMultiBrdUI();
  boards->startRoutine(boards->ChangeActiveBoard(MultiGameManager::ActiveBoard, 4));
  boards->startRoutine(boards->MoveToTheBoard(MultiGameManager::ActiveBoard, 1, 0.5f));
  wc_->StopRoutineCheck();
  return true;
}

void EndOfLevel::finishLevel(bool failed) {
  const int level = TeskLevelParserXML::currentLevel;
  engine::Component* pages = ScreenCalls::resultPages ? ScreenCalls::resultPages() : nullptr;
  if (!pages) engine::log::warning("end of level " + std::to_string(level) + ": no popup switcher for the result");
  if (failed) {
    GameFlags::EndCLick = false;
    lastResult = Result::Failed;
    engine::log::info("level " + std::to_string(level) + " failed");
    if (pages) ScreenCalls::showLevelFail(pages);
    return;
  }
  if (pages && ScreenCalls::exitButtonsAsked(pages)) ScreenCalls::showExitButtons(pages);
  // The banner took the music down; it comes back for the result page.
  goals::tweenMusicVolume(1, 0.4f, 0.2f);
  lastResult = Result::Completed;
  engine::log::info("level " + std::to_string(level) + " complete");
  if (pages) ScreenCalls::showLevelComplete(pages);
  // Saving does not depend on a result page being there, and it comes after the page is opened. A
  // failed level has returned above and saves nothing.
  unlockAndSave();
}

void EndOfLevel::unlockAndSave() {
  const int level = TeskLevelParserXML::currentLevel;
  const int unlocked = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  if (level < unlocked || GameFlags::IsChallengeMode) {
    // A replayed level or a daily challenge: only a new challenge counts.
    const int challenge = PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 0);
    // Challenge levels are numbered from 1000. With 3 stored, winning 1003 stores 4, while winning
    // 1002 again changes nothing.
    if (GameFlags::IsChallengeMode && level - 1000 >= challenge) {
      PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, challenge + 1);
      if (level < GameFlags::TotalChallengeLevels + 1000) WinningConditions::Maxlevelplayed = true;
    }
    return;
  }
  // Winning the last level leaves it the unlocked one: there is no level past it to unlock.
  const int last = GameFlags::TotalLevels;
  // With 50 levels, winning 7 stores 8 and winning 50 stores 50. A total of 0 or less means no
  // cap.
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, last > 0 ? std::min(level + 1, last) : level + 1);
  if (level < GameFlags::TotalLevels) WinningConditions::Maxlevelplayed = true;
  const int now = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, level + 1);
  if (ScreenCalls::setPlayerData) ScreenCalls::setPlayerData({StoreManager::levelsUnlockedStr}, {std::to_string(now)});
  engine::log::info("-->> playfab levelData set to:" + std::to_string(now));
}

// Does nothing on a moving board, so the caller has to ask again later. On a settled one the
// limits decide nothing more: finished targets win and unfinished ones lose.
void EndOfLevel::checkGameOver() {
  if (!WinningConditions::boardSettled()) return;
  if (!wc_->isTargetFinished()) {
    wc_->startRoutine(gameOver(true, 0));
    return;
  }
  if (GameManager* g = wc_->manager()) g->canMove = false;
  wc_->startRoutine(gameOver(false, 0));
  engine::log::info("--Timer to lvlcomplete");
}

void EndOfLevel::CallGameOver() { wc_->startRoutine(gameOver(false, 0)); }

engine::Routine EndOfLevel::showMovesDistributeEffect(float waitTime) {
  if (waitTime > 0) co_await engine::wait(waitTime);
  if (BoomEffect* banner = BoomEffect::Instance()) wc_->startRoutine(banner->Show(0));
}

// ---- leftover bonus ----

engine::Routine EndOfLevel::leftoverBonus() {
  const WinningConditions& goals = *wc_;
  if (goals.isTimerGame) {
    // With 120 s given and 95.5 used, 24.5 s are left to convert. A level with neither a time nor
    // a move limit gets no bonus.
    remainingTime = goals.TimeGiven - goals.timeKeeper;
    co_await bonus(false);
  } else if (goals.isMaxMovesGame) {
    co_await bonus(true);
  }
}

void EndOfLevel::celebrate() {
  const WinningConditions* main = WinningConditions::obj.get();
  BoyAnimController* boy = BoyAnimController::Instance();
  if (main && !main->isGirlCharacter && boy) {
    boy->PlayAnim(BoyStates::Dancing);
    return;
  }
  if (GirlAnimController* girl = GirlAnimController::Instance()) girl->PlayAnim(GirlStates::Win);
}

// Steps 2 to 5 of both bonuses; they differ in what is left and in the pause between the pops of a batch.
engine::Routine EndOfLevel::bonus(bool moves) {
  celebrate();
  const auto left = [moves, this] {
    return moves ? static_cast<float>(WinningConditions::allowedMoves - GameManager::moves) : remainingTime;
  };
  int batch = 0;
  while (true) {
    // Conversions start only on a settled board without specials. If less than one move or second
    // is left while pieces still move, the bonus ends here and gameOver does the waiting.
    if (!WinningConditions::boardSettled()) {
      if (left() < 1) co_return;
      co_await engine::wait(kSettlePoll);
      continue;
    }
    if (hasRemainingSpecials()) {
      co_await popAll();
      continue;
    }
    // Twelve affordable conversions run as batches of 5, 5 and 2. Only a full batch goes through
    // fireBatch; the short one is popped below, and the next pass finds nothing to convert and
    // returns.
    bool full = false;
    while (moves ? convertMoves() : convertTime()) {
      ++batch;
      co_await engine::wait(kConvertStep);
      if (batch >= kBatch) {
        full = true;
        break;
      }
    }
    if (full) {
      // The batch may convert nothing (no plain piece left): the board must still settle again.
      unsettle();
      co_await fireBatch(moves ? 0.2f : 0);
    } else {
      if (batch == 0) co_return;
      // A conversion lands 0.75 s after it starts, so this second lets the last of the short batch
      // land before popping.
      co_await engine::wait(1.0f);
      co_await popAll();
    }
    batch = 0;
  }
}

engine::Routine EndOfLevel::popAll() {
  while (hasRemainingSpecials()) {
    BrixRelay::isStabled = false;
    popASpecialPiece();
    co_await engine::wait(wc_->manager() ? wc_->manager()->gameUpdateSpeed : 0.2f);
  }
}

engine::Routine EndOfLevel::fireBatch(float pause) {
  // Starting five conversions takes about 0.5 s and each lands after 0.75 s, so there may be no
  // special yet. The loop waits while some are pending and ends once it has popped and finds none
  // left. It does not wait for later landings; bonus looks for specials again before converting
  // more.
  bool fired = false;
  while (true) {
    const float step = wc_->manager() ? wc_->manager()->gameUpdateSpeed : 0.2f;
    if (hasRemainingSpecials()) {
      fired = true;
      popASpecialPiece();
      if (pause > 0) co_await engine::wait(pause);
      co_await engine::wait(step);
    } else if (fired || conversionsPending_ == 0) {
      // Fired, or every conversion of the batch landed on nothing.
      co_return;
    } else {
      co_await engine::wait(step);
    }
  }
}

void EndOfLevel::unsettle() {
  BrixRelay::isStabled = false;
  if (GameManager* g = wc_->manager()) g->notifyBoardHasChanged();
}

engine::Routine EndOfLevel::finalPops() {
  if (!popSpecialsBeforeEnd) {
    while (!wc_->manager() || !wc_->manager()->checkedPossibleMove) co_await engine::wait(1.0f);
    co_return;
  }
  while (true) {
    // Fetched again on each turn, since the board can go away during a wait.
    GameManager* g = wc_->manager();
    if (!g || !g->checkedPossibleMove) {
      co_await engine::wait(kMoveSearchPoll);
    } else if (!hasRemainingSpecials()) {
      co_return;
    } else {
      popASpecialPiece();
      co_await engine::wait(g->gameUpdateSpeed);
    }
  }
}

// ---- conversions ----

void EndOfLevel::writeCounter(const std::string& value) {
  engine::Text* t = wc_->MovesText.get();
  if (!t) t = wc_->hud()->MovesText.get();
  if (t) t->text = value;
}

bool EndOfLevel::convertTime() {
  // A remainder smaller than the price still buys a whole special: at 10 s each, 24.5 s fall to
  // 14.5, 4.5 and 0, which gives three specials. Less than one second buys none.
  if (remainingTime < 1) return false;
  wc_->startRoutine(randomSpecialABoard(), "randomSpecialABoard");
  remainingTime = std::clamp(remainingTime - secondsPerSpecial, 0.0f, std::max(0.0f, wc_->TimeGiven));
  writeCounter(numberText(remainingTime));
  return true;
}

bool EndOfLevel::convertMoves() {
  // Moves are spent by lowering the allowance, not by raising the moves made. With 20 allowed, 17
  // made and a price of 2, the allowance falls to 18 and then 16, the counter shows 1 and then 0,
  // and the third call returns false.
  int& allowedMoves = WinningConditions::allowedMoves;
  if (allowedMoves - GameManager::moves <= 0) return false;
  wc_->startRoutine(randomSpecialABoard(), "randomSpecialABoard");
  // Kept at 0 or more because it is also the upper bound of the clamp below, which must not lie
  // under the lower one.
  allowedMoves = std::max(0, allowedMoves - movesPerSpecial);
  writeCounter(std::to_string(std::clamp(allowedMoves - GameManager::moves, 0, allowedMoves)));
  return true;
}

engine::Routine EndOfLevel::randomSpecialABoard() {
  const engine::Ref<GameManager> board = wc_->manager();
  Board* picked = getRandomBoard();
  // A board without a plain piece converts nothing.
  if (!board || !picked) co_return;
  ++conversionsPending_;
  const std::weak_ptr<Board> cell = picked->weak_from_this();
  const int x = picked->arrayRef[0], y = picked->arrayRef[1];
  AudioClipManager::Instance()->Play(InGameSounds::ConvertSpecial);
  if (CustomAnimations* effects = board->animScript.get()) effects->doAnim(animType::CONVERTSPEC, x, y, -1);
  wc_->pieceBackTransImgAnim(0.1f, 1);
  engine::Ref<GameObject> flyer;
  if (!splPieceConvertObj.empty() && engine::Engine::current().hasTemplate(splPieceConvertObj)) {
    flyer = engine::instantiate(splPieceConvertObj, {UIResolutionSet::newPosX(kEffectX), kEffectY, kEffectZ});
    GameObject* visual = picked->piece() ? picked->piece()->thisPiece.get() : nullptr;
    const engine::Vector3 to = visual ? visual->transform()->position() : picked->position;
    if (flyer) engine::TweenEngine::move(flyer.get(), to, kEffectFlight).setEase(engine::Ease::Linear);
  }
  co_await engine::wait(kConvertDelay);
  // Lowered before the early return below, so a conversion whose target is gone cannot leave
  // fireBatch waiting.
  --conversionsPending_;
  wc_->pieceBackTransImgAnim(1, 0);
  if (flyer) engine::destroy(flyer.get());
  // The cell may have emptied or vanished during the wait. The special is then lost, although its
  // moves or seconds are already spent.
  const std::shared_ptr<Board> target = cell.lock();
  GamePiece* piece = target ? target->piece() : nullptr;
  if (!board || !piece || !piece->thisPiece) co_return;
  if (PieceDefinition* kind = randomLineOrBomb(*board)) target->convertToSpecialNoDestroy(kind, piece->slotNum);
}

Board* EndOfLevel::getRandomBoard() {
  GameManager* g = wc_->manager();
  if (!g || g->boardWidth <= 0 || g->boardHeight <= 0) return nullptr;
  // The limited random draws spread the picks while plain pieces are common; a null result means
  // the board has none.
  for (int i = 0; i < kRandomCellDraws; ++i) {
    Board* c = g->iBoard(engine::Random::range(0, g->boardWidth), engine::Random::range(0, g->boardHeight));
    if (c && plain(*c)) return c;
  }
  // Few plain pieces left: the first in cell order, so the draws always end.
  Board* found = nullptr;
  g->forEachCell([&](Board& c) {
    if (!found && plain(c)) found = &c;
  });
  return found;
}

// ---- the specials on the board ----

Board* EndOfLevel::firstSpecial() const {
  // Scans column by column in a fixed order, so a special that stays on the board after being
  // popped is the first one found again. popASpecialPiece has to allow for that.
  GameManager* g = wc_->manager();
  if (!g) return nullptr;
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y)
      if (Board* c = g->iBoard(x, y); c && special(*c)) return c;
  return nullptr;
}

bool EndOfLevel::hasRemainingSpecials() { return firstSpecial() != nullptr; }

void EndOfLevel::popASpecialPiece() {
  Board* c = firstSpecial();
  if (!c) return;
  PossX = c->arrayRef[0];
  PossY = c->arrayRef[1];
  GameManager* g = wc_->manager();
  const PieceDefinition* colourBomb = g ? g->pieceType(kinds::kSpecialFive) : nullptr;
  const std::shared_ptr<GamePiece> last = popped.lock();
  // Popping the same colour bomb again while it is still leaving would fire it twice. Cell and
  // kind alone could match a new bomb that dropped into the same place, so the piece itself is
  // compared too. Until it has gone, these calls pop nothing else.
  if (PossX == prevX && PossY == prevY && colourBomb && c->pd() == colourBomb && last &&
      last.get() == c->piece()) {
    // Still the colour bomb popped last, on its way out.
    if (++PCountt >= kColourBombFinds) {
      // No cell has y = -1, so after the 50th find the comparison fails and the next call pops the
      // bomb again instead of waiting forever.
      prevY = -1;
      PCountt = 0;
    }
    return;
  }
  // Taken before the destruction, which may empty the cell.
  popped = c->pieceHandle();
  c->forceDestroyBox();
  if (g) g->notifyBoardHasChanged();
  prevX = PossX;
  prevY = PossY;
}

// While this claim is held, gameOver returns early except for a reserved loss, so it must be
// released before another level can end.
void EndOfLevel::resetEndOfLevelStatics() { levelEnding = nullptr; }
