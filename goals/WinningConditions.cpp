#include "goals/WinningConditions.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BrixRelay.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "effects/ComboPopUp.h"
#include "effects/PerabolicPath.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "kinds/BoardPanel.h"
#include "kinds/SpecialFive.h"
#include "kinds/TimerBombPiece.h"
#include "level_map/LevelsController.h"
#include "level_map/onMouseDownFun.h"
#include "shell/AudioClipManager.h"
#include "shell/UIResolutionSet.h"


using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::Vector3;

namespace {
// Effect copies of a board form a ring of this many.
constexpr int kDummyRing = 20;

// The next effect copy of the board manager's ring.
GameObject* nextDummy(GameManager* gm) {
  if (!gm) return nullptr;
  gm->_DummyCount = (gm->_DummyCount + 1) % kDummyRing;
  return gm->_dummypieces[static_cast<size_t>(gm->_DummyCount)].get();
}

engine::SpriteRenderer* spriteOf(GameObject* g) { return g ? g->getComponent<engine::SpriteRenderer>() : nullptr; }

void copySprite(GameObject* from, GameObject* to) {
  engine::SpriteRenderer* src = spriteOf(from);
  engine::SpriteRenderer* dst = spriteOf(to);
  if (src && dst) dst->sprite = src->sprite;
}

void setText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (engine::TextMesh* t = text.get()) t->text = value;
}

void addToCount(const std::string& key) { PlayerPrefs::setInt(key, PlayerPrefs::getInt(key, 0) + 1); }
}  // namespace

WinningConditions::WinningConditions() {
  expose("collectChar", &WinningConditions::collectChar);
  expose("collectMerge", &WinningConditions::collectMerge);
  expose("CheckHiddenCandies", &WinningConditions::CheckHiddenCandies);
  expose("ShowUIElements", &WinningConditions::ShowUIElements);
  expose("animateShuffleBox", &WinningConditions::animateShuffleBox);
  expose("hideShuffleBox", &WinningConditions::hideShuffleBox);
}

void WinningConditions::awake() {
  obj = this;
  BrixRelay::IsFirstTimeDone = false;
}

void WinningConditions::start() {
  // The board layout places this board's hidden candies before play begins.
  if (auto* layout = gameObject()->getComponent<BoardLayout>()) layout->SetFindingCandies();
}

void WinningConditions::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

// ---- gates ----

bool WinningConditions::canSpawnPower(int powerNo) {
  const std::vector<int>* budget = PowerupSpawned.get();
  const std::vector<int>* step = PowerupSpawnedPercentage.get();
  if (powerNo < 0 || !budget || !step) return false;
  const auto i = static_cast<size_t>(powerNo);
  if (i >= budget->size() || i >= step->size() || i >= PowerupSpawnedAlready.size()) return false;
  if ((*budget)[i] <= 0) return false;
  const int p = (*step)[i];
  const int m = GameManager::moves;
  // 0: before the first move only; -1: at every move; otherwise on every p-th move.
  const bool due = p == 0 ? m == 0 : p == -1 || m % p == 0;
  if (!due || PowerupSpawnedAlready[i]) return false;
  PowerupSpawnedAlready[i] = true;
  return true;
}

bool WinningConditions::canSpawnTreasure(int column) {
  if (!isTreasureGame) return false;
  const int onBoard = static_cast<int>(treasureList.size());
  if (treasuresCollected + onBoard >= numOfTreasures || onBoard >= maxOnScreen) return false;
  if (std::find(CanSpawnTreasureColumns.begin(), CanSpawnTreasureColumns.end(), column) ==
      CanSpawnTreasureColumns.end())
    return false;
  if (chanceToSpawn <= 0) return false;
  // One chance in 100 / chanceToSpawn, cut to a whole number.
  const int odds = static_cast<int>(1.0 / (static_cast<double>(chanceToSpawn) / 100.0));
  return engine::Random::range(0, odds) == 0;
}

bool WinningConditions::canGenerateClimbing() const {
  return isCharGame && charsOnBoard < TeskLevelParserXML::currentLevelVo().MaxCharsOnBoard &&
         charsOnBoard + charsCollected < numOfChar;
}

bool WinningConditions::CanMakeMove() const {
  if (isTimerGame) return TimeGiven - timeKeeper > 0;
  return GameManager::moves < allowedMoves && !timerBombStopped();
}

bool WinningConditions::timerBombStopped() {
  return TimerBombPiece::TimerStop;
}

// ---- end of level ----

bool WinningConditions::boardSettled() {
  return BrixRelay::isStabled && !SpecialFive::BoardShouldNotStable;
}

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

void WinningConditions::ShowUIElements() {
  // The board in play: the multi-board manager's active entry, else this board.
  GameObject* board = gameObject();
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    if (GameObject* active = boards->activeBoardObject()) board = active;
  GameManager* gm = board->getComponent<GameManager>();
  if (!gm) gm = GameManager::mee.get();
  if (gm) gm->startRoutine(gm->BoardCheckStart(0.5f));
}

// ---- collection ----

void WinningConditions::collectChar() {
  if (CharText && isCharGame) {
    if (charsCollected > 0) addToCount(StoreManager::ClimbingUsed);
    const int left = numOfChar - charsCollected;
    setText(CharText, std::to_string(std::max(0, left)));
    if (left > 0) return;
  }
  CharGamedone = true;
}

void WinningConditions::collectMerge() {
  if (MergeText && ismergeGame) {
    const int left = numOfmerges - MergesCollected;
    setText(MergeText, std::to_string(std::max(0, left)));
    if (MergesCollected > 0) addToCount(StoreManager::CherryUsed);
    if (left > 0) return;
  }
  mergegamedone = true;
}

// Reads everything of the piece before its first wait: the piece is only valid for the call.
engine::Routine WinningConditions::collectClimbingChar(GamePiece* gp) {
  GameObject* visual = gp ? gp->thisPiece.get() : nullptr;
  Board* cell = gp ? gp->cell() : nullptr;
  GameManager* gm = cell && cell->gm ? cell->gm.get() : GameManager::mee.get();
  if (!visual || !gm) co_return;
  const Vector3 from = visual->transform()->position();
  GameObject* icon = ClimbingCharRef.empty() ? nullptr : ClimbingCharRef.front().get();
  if (icon) {
    GameObject* dummy = nextDummy(gm);
    if (!dummy) co_return;
    copySprite(visual, dummy);
    dummy->transform()->setLocalScale(icon->transform()->localScale() + Vector3{1, 1, 1});
    dummy->transform()->setPosition(from);
    dummy->name = "climbing char";
    PerabolicPath::FollowTarget(dummy, MovePath::Perabolic, icon->transform()->position(), 1.5f,
                                icon->transform()->localScale(), icon->transform()->parent());
    co_return;
  }
  // No goal icon: the character flies off the board.
  const engine::Ref<GameObject> bird = gm->_dummyClimbingpieces[static_cast<size_t>(gm->_DummyCount)];
  if (!bird) co_return;
  if (auto* flap = bird->getComponent<engine::Animator>()) flap->setEnabled(true);
  copySprite(visual, bird.get());
  const auto& src = visual->transform()->children();
  const auto& dst = bird->transform()->children();
  for (size_t i = 0; i < src.size() && i < dst.size(); ++i) copySprite(src[i]->gameObject(), dst[i]->gameObject());
  bird->transform()->setLocalScale({2, 2, 2});
  bird->transform()->setPosition({from.x, from.y, from.z - 10});
  AudioClipManager::Instance()->Play(InGameSounds::birdFly);
  TweenEngine::moveY(bird.get(), from.y - 2, 0.3f).setEase(engine::Ease::Linear);
  TweenEngine::moveX(bird.get(), static_cast<float>(engine::Random::range(-10, 11)), 2)
      .setDelay(0.32f)
      .setEase(engine::Ease::Linear);
  TweenEngine::moveY(bird.get(), 25, 2).setDelay(0.32f).setEase(engine::Ease::Linear);
  co_await engine::wait(2.5f);
  if (bird)
    if (auto* flap = bird->getComponent<engine::Animator>()) flap->setEnabled(false);
}

engine::Routine WinningConditions::collectPanel(BoardPanel* bp, Vector3 pos, Vector3 localScale,
                                                engine::Transform* parent) {
  Board* cell = bp ? bp->cell() : nullptr;
  GameManager* gm = cell && cell->gm ? cell->gm.get() : GameManager::mee.get();
  if (GameObject* dummy = nextDummy(gm)) {
    copySprite(bp ? bp->frontPanel.get() : nullptr, dummy);
    dummy->transform()->setLocalScale(localScale + Vector3{1.4f, 1.4f, 1.4f});
    GameObject* piece = cell && cell->piece() ? cell->piece()->thisPiece.get() : nullptr;
    if (piece) dummy->transform()->setPosition(piece->transform()->position());
    else if (cell) dummy->transform()->setPosition(cell->position);
    dummy->name = "panels";
    PerabolicPath::FollowTarget(dummy, MovePath::Perabolic, pos, 0.5f, localScale, parent);
  }
  co_await engine::wait(0.25f);
}

bool WinningConditions::candyUncovered(const std::vector<CellPos>& cells) const {
  GameManager* gm = gameObject()->getComponent<GameManager>();
  if (!gm) gm = GameManager::mee.get();
  for (const CellPos& p : cells) {
    const Board* cell = gm ? gm->iBoard(p[0], p[1]) : nullptr;
    if (BoardLayout::isValidPanel(cell, true)) return false;
  }
  return true;
}

void WinningConditions::CheckHiddenCandies() {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  if (vo.HiddenCandiesCount <= 0) return;
  for (int i = 0; i < static_cast<int>(HiddenCandiesLevel.size()); ++i) {
    if (std::find(removedHiddenCandies.begin(), removedHiddenCandies.end(), i) != removedHiddenCandies.end())
      continue;
    if (!candyUncovered(HiddenCandiesLevel[static_cast<size_t>(i)])) continue;
    removedHiddenCandies.push_back(i);
    AudioClipManager::Instance()->Play(InGameSounds::FindCandy);
    vo.HiddenCandiesCount = static_cast<int>(HiddenCandiesLevel.size() - removedHiddenCandies.size());
  }
  if (!vo.IsWordGame) setText(FrozenCountText, std::to_string(vo.HiddenCandiesCount));
}

// ---- displays ----

void WinningConditions::pieceBackTransImgAnim(float timeValue, float fadeToValue) {
  GameObject* overlay = pieceBackTransImg.get();
  if (!overlay) return;
  TweenEngine::stop(overlay);
  TweenEngine::fade(overlay, fadeToValue, timeValue).setEase(engine::Ease::Linear);
}

void WinningConditions::animateShuffleBox() {
  GameObject* box = shuffleBoxImg.get();
  if (!box) return;
  GameObject* top = shuffleBoxTopImg.get();
  GameManager* gm = gameObject()->getComponent<GameManager>();
  // The reshuffle waits 0.3 s, then re-rolls one piece every 0.02 s.
  const float a = 0.3f + 0.02f * static_cast<float>(gm ? gm->noOfShufflePieces : 0);
  const auto x = [](float v) { return UIResolutionSet::newPosX(v); };
  box->setActive(true);
  TweenEngine::stop(box);
  if (top) TweenEngine::stop(top);
  const auto moveTo = [](GameObject* g, Vector3 to, float time, float delay) {
    if (g) TweenEngine::moveLocal(g, to, time).setDelay(delay).setEase(engine::Ease::Linear);
  };
  const float z = box->transform()->localPosition().z;
  const float topZ = top ? top->transform()->localPosition().z : 0;
  moveTo(box, {x(18.1f), 2.2f, z}, 0.2f, 0);
  moveTo(top, {x(1), 1.35f, topZ}, 0.1f, 0.23f);
  moveTo(top, {x(-0.3f), 0.77f, topZ}, 0.2f, a + 0.4f);
  TweenEngine::shakeRotation(box, {50, 0, 50}, 1).setDelay(a + 0.7f);
  moveTo(top, {x(1), 1.35f, topZ}, 0.1f, a + 1.6f);
  moveTo(top, {x(-0.3f), 0.77f, topZ}, 0.2f, a + 2.7f);
  moveTo(box, {x(25), -5.5f, z}, 0.2f, a + 3);
  // Hidden again once it has slid out.
  invoke("hideShuffleBox", a + 3.2f);
}

void WinningConditions::hideShuffleBox() {
  if (GameObject* box = shuffleBoxImg.get()) box->setActive(false);
}

void WinningConditions::resetStatics() {
  obj = nullptr;
  allowedMoves = 0;
  TotalLocks = TotalShadedPanels = TotalRocks = TotalFrozons = TotalChocolates = 0;
  TotalColorBlockerCount.fill(0);
  prevX = prevY = -1;
  isMultiBoard = false;
  Maxlevelplayed = false;
  givenWord.clear();
  trimWord.clear();
  BoardCount = BoardCount2 = BoardPieceCount = BoardPieceCount2 = count = TotalCollectedTreasures = 0;
  PowerupSpawned = makeSharedInts(15);
  PowerupSpawnedPercentage = makeSharedInts(15);
  PowerupSpawnedAlready.assign(15, false);
  MovingBlockListLevel.clear();
  BeltPanelListLevel.clear();
  HiddenCandiesLevel.clear();
  HiddenCandies.clear();
  lastResult = Result::None;
}
