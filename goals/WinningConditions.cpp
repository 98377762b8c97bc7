/*
 * Runs the goals of a board: reads them from the level record, counts what is collected, refreshes
 * the counters and starts the end of the level. After start() has prepared the board in play,
 * routineCheck ticks: the checks set done flags, and once the board is settled those flags and the
 * counts left in the level record are weighed. Progress belongs to the board's own object, while
 * most texts and icons are reached through hud(), the object held in the static obj. Several
 * limits and lists are static too, so they outlive a single board until resetStatics runs.
 */
#include "goals/WinningConditions.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/counts/StoreManager.h"
#include "effects/PerabolicPath.h"
#include "effects/PieceDecorations.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "goals/targetAnim.h"
#include "goals/MultiGameManager.h"
#include "kinds/BoardPanel.h"
#include "kinds/EmptyPanel.h"
#include "kinds/PortalA.h"
#include "kinds/SpecialFive.h"
#include "kinds/TimerBombPiece.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/FadeImage.h"
#include "shell/services/UIResolutionSet.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"


using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::Vector3;

namespace {
// Effect copies of a board form a ring of this many.
constexpr int kDummyRing = static_cast<int>(GameManager::kSpareCopies);

// The next effect copy of the board manager's ring.
GameObject* nextDummy(GameManager* gm) {
  // The index moves on before a copy is handed out and wraps at the end: in a ring of 4, index 3
  // is followed by 0. A copy comes round again after a full ring of calls, even if its last flight
  // is still running.
  if (!gm) return nullptr;
  gm->_DummyCount = (gm->_DummyCount + 1) % kDummyRing;
  return gm->plainCopy(static_cast<size_t>(gm->_DummyCount));
}

// Accepts null, so callers can pass an unset reference straight in; null also comes back for an
// object without a sprite renderer.
engine::SpriteRenderer* spriteOf(GameObject* g) { return g ? g->getComponent<engine::SpriteRenderer>() : nullptr; }

void copySprite(GameObject* from, GameObject* to) {
  // Moves just the picture across. If either side has no renderer, the target keeps the picture of
  // its last use, and scale and position are left to the caller.
  engine::SpriteRenderer* src = spriteOf(from);
  engine::SpriteRenderer* dst = spriteOf(to);
  if (src && dst) dst->sprite = src->sprite;
}

// The board manager of the board in play: entry ActiveBoard of the level's boards, else the current one.
GameManager* activeBoardManager() {
  // A negative ActiveBoard is read as board 0. An index past the list, an empty entry or an object
  // without a manager falls through to the current one.
  if (MultiGameManager* boards = MultiGameManager::mee.get()) {
    const size_t at = static_cast<size_t>(std::max(0, MultiGameManager::ActiveBoard));
    if (at < boards->GmList.size())
      if (GameObject* board = boards->GmList[at].get())
        if (GameManager* g = board->getComponent<GameManager>()) return g;
  }
  return BrixUtils::gm.get();
}

void setText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (engine::TextMesh* t = text.get()) t->text = value;
}

// A key not yet saved reads as 0, so the first call stores 1.
void addToCount(const std::string& key) { PlayerPrefs::setInt(key, PlayerPrefs::getInt(key, 0) + 1); }

// One draw in 100 / percent, cut to a whole number; a percent of 0 or less never wins.
bool chanceDraw(int percent) {
  if (percent <= 0) return false;
  // At 30 percent, 1 / 0.3 is 3.33, cut to 3, so one draw in three wins. Anything above 50 percent
  // is cut to 1 and wins every time. Above 100 the cut gives 0, which the max below lifts back to
  // 1 so the range isn't empty.
  const int odds = static_cast<int>(1.0 / (static_cast<double>(percent) / 100.0));
  return engine::Random::range(0, std::max(1, odds)) == 0;
}

// Entry `board` of a per-board list of the level record (boards count from 1 there), or null.
template <class T>
const T* boardEntry(const std::vector<T>& list, int board) {
  // A list too short for the board reads as no entry instead of being indexed past its end. The
  // pointer leads into the record's list, so it holds just as long as that list isn't resized.
  return board >= 0 && board < static_cast<int>(list.size()) ? &list[static_cast<size_t>(board)] : nullptr;
}

// The entry of the board in play.
template <class T>
const T* activeBoardEntry(const std::vector<T>& list) {
  // ActiveBoard counts from 0 and the record from 1, so board 0 reads entry 1.
  return boardEntry(list, MultiGameManager::ActiveBoard + 1);
}

// A level that has no such list gives 0, which isTargetFinished takes as nothing left to clear.
int activeCount(const std::vector<int>& list) {
  const int* n = activeBoardEntry(list);
  return n ? *n : 0;
}

// The goal icon of a counter: the targetAnim among the counter's parents.
targetAnim* iconOf(const engine::Ref<engine::TextMesh>& text) {
  engine::TextMesh* t = text.get();
  return t ? t->gameObject()->getComponentInParent<targetAnim>() : nullptr;
}

// The label of the moves/time counter in the player's language; without the language service, the key.
std::string labelText(const char* key) {
  if (auto* l = languageSetup::langObj.get()) return l->getNsetText(key);
  return key;
}
}  // namespace

// These strings are what invoke, callMethod and isInvoking refer to, as in the delayed call of
// "makeShadedDone" in checkShaded. Renaming one here means changing the string at those calls as
// well.
WinningConditions::WinningConditions() {
  expose("FillAmountValue", &WinningConditions::FillAmountValue);
  expose("playBG", &WinningConditions::playBG);
  expose("collectChar", &WinningConditions::collectChar);
  expose("collectMerge", &WinningConditions::collectMerge);
  exposeRoutine("collectTreasure", &WinningConditions::collectTreasure);
  expose("collectTreasureIncrement", &WinningConditions::collectTreasureIncrement);
  expose("CheckHiddenCandies", &WinningConditions::CheckHiddenCandies);
  expose("ShowUIElements", &WinningConditions::ShowUIElements);
  expose("animateShuffleBox", &WinningConditions::animateShuffleBox);
  expose("hideShuffleBox", &WinningConditions::hideShuffleBox);
  exposeRoutine("routineCheck", &WinningConditions::routineCheck);
  expose("StartRoutineCheck", &WinningConditions::StartRoutineCheck);
  expose("StopRoutineCheck", &WinningConditions::StopRoutineCheck);
  expose("StartTimer", &WinningConditions::StartTimer);
  expose("checkNumsOfTypeTarget", &WinningConditions::checkNumsOfTypeTarget);
  expose("checkNumsOfTypeDelay", &WinningConditions::checkNumsOfTypeDelay);
  expose("makeShadedDone", &WinningConditions::makeShadedDone);
  expose("TimeNMoveAnim", &WinningConditions::TimeNMoveAnim);
  expose("TimeNMoveAnim2", &WinningConditions::TimeNMoveAnim2);
  expose("showPlus", &WinningConditions::showPlus);
  expose("hidePlus", &WinningConditions::hidePlus);
  expose("AddExtraTime", &WinningConditions::AddExtraTime);
  expose("indicatemoves", &WinningConditions::indicatemoves);
  expose("indicateTime", &WinningConditions::indicateTime);
}

// The helper members take the new object as their owner next to the source they copy from, which a
// plain member-by-member copy couldn't hand them.
WinningConditions::WinningConditions(const WinningConditions& o)
    : Component(o),
      BoardGoals(o),
      hudBoards_(*this, o.hudBoards_),
      hint_(*this, o.hint_),
      cover_(*this, o.cover_),
      end_(*this, o.end_),
      offer_(*this, o.offer_) {}

void WinningConditions::awake() {
  // The last board to wake holds obj, and hud() then returns it for the other boards too.
  obj = this;
  BrixRelay::IsFirstTimeDone = false;
  // The app's fade overlay, shown by a screen that loaded this scene, goes as the board appears.
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
  // A copied board starts without the clock of the board it was copied from.
  timer_ = {};
  check_ = {};
  HideUI();
  hidePlus();
  ChangeBGSprite();
}

void WinningConditions::start() {
  commonData::isPopupOpened = false;
  charToCome = engine::Random::range(0, 3);
  Maxlevelplayed = false;
  isoutofMovesAndTime = false;
  if (GameObject* tint = TargetTint.get()) TweenEngine::fade(tint, 0, 0);
  TimeNMoveAnim();
  for (const GoalSlot& slot : goalSlotsMade())
    if (GameObject* g = slot.board.get()) g->setActive(false);
  // This has to come before setMovesText, which pauses a timed level again. In the opposite order
  // the timed level would lose its pause and its clock would count behind the goal hint.
  GameManager::gamePaused = false;
  targetelements = 0;
  IscollectObjectMode = false;
  gm = gameObject()->getComponent<GameManager>();
  setMovesText();
  // The board layout places this board's hidden candies before play begins.
  if (auto* layout = gameObject()->getComponent<BoardLayout>()) layout->SetFindingCandies();
  MultiGameManager* boards = MultiGameManager::mee.get();
  // The last board made (the only one on a one-board level) starts the level's score and its play.
  if (TeskLevelParserXML::currentBoard == TeskLevelParserXML::totalBrds) {
    GameManager::score = 0;
    GameManager::starOne = GameManager::starTwo = GameManager::starThree = true;
    // The level's goal slots, then its goal popup; the board's loops start when the popup closes.
    setUpTypes();
    findTotalTargets();
    ShowHintTarget();
    if (boards) boards->activeFunctions();
  }
  // With nothing collected yet, these two calls write the full counts. On a board without the goal
  // they set its done flag at once, and isTargetFinished couldn't succeed without that flag.
  collectMerge();
  collectChar();
  // The clock routine may start during the pause: timer() ticks on but adds no seconds until
  // gamePaused is cleared.
  if (isTimerGame && TeskLevelParserXML::currentLevelVo().showhelp <= 1) StartTimer();
  if (isTreasureGame) {
    // The exits must be known before the routine starts, because collectTreasure walks the list
    // that this call fills.
    TreasurePell2Board();
    callMethod("collectTreasure");
  }
  // Without a MultiGameManager the single board counts as in play. On a level of several boards
  // the others don't start their check loop here.
  const bool inPlayNow = boards ? boards->activeConditions() == this : true;
  if (inPlayNow) {
    StartRoutineCheck();
    ShowLoading();
  }
  // The layer behind the pieces starts opaque black and clears in a tenth of a second.
  if (engine::SpriteRenderer* dim = spriteOf(pieceBackTransImg.get())) dim->color = {0, 0, 0, 1};
  pieceBackTransImgAnim(0.1f, 0);
}

// Carries over scene references and tuning values, but no goals or progress; the goals come from
// readGoalSettings. isMaxMovesGame is copied because the record doesn't set it. A new scene field
// has to be added here too, or a board copied from a template will be without it.
void WinningConditions::takeSceneValues(const WinningConditions& from) {
  checkSpeed = from.checkSpeed;
  LoadingBG = from.LoadingBG;
  LoadingBar = from.LoadingBar;
  loadingImage = from.loadingImage;
  LoadingPanel = from.LoadingPanel;
  isMaxMovesGame = from.isMaxMovesGame;
  chanceToSpawn = from.chanceToSpawn;
  chanceToSpawnClimbing = from.chanceToSpawnClimbing;
  PellCharEscaped = from.PellCharEscaped;
  isGirlCharacter = from.isGirlCharacter;
  MovesLabel = from.MovesLabel;
  MovesText = from.MovesText;
  MovesNTimepatch = from.MovesNTimepatch;
  PlusMovesObj = from.PlusMovesObj;
  MovesTime = from.MovesTime;
  TimerImage = from.TimerImage;
  CollectGamePael = from.CollectGamePael;
  desc = from.desc;
  hintTargetText = from.hintTargetText;
  powerupTargetCountTxt = from.powerupTargetCountTxt;
  targetTxt = from.targetTxt;
  treasureText = from.treasureText;
  TargetRef = from.TargetRef;
  shuffleBoxFullImg = from.shuffleBoxFullImg;
  ClimbingCharRef = from.ClimbingCharRef;
  RockRef = from.RockRef;
  FrostRef = from.FrostRef;
  ChocolateRef = from.ChocolateRef;
  targetCharAnimList = from.targetCharAnimList;
  LockCountText = from.LockCountText;
  ShadedPanelText = from.ShadedPanelText;
  RockCountText = from.RockCountText;
  FrozenCountText = from.FrozenCountText;
  ChocolateCountText = from.ChocolateCountText;
  BearCountText = from.BearCountText;
  CharText = from.CharText;
  MergeText = from.MergeText;
  ColorBlockerTexts = from.ColorBlockerTexts;
  pieceBackTransImg = from.pieceBackTransImg;
  shuffleBoxImg = from.shuffleBoxImg;
  shuffleBoxTopImg = from.shuffleBoxTopImg;
  TargetTint = from.TargetTint;
  specialTheLeftovers = from.specialTheLeftovers;
  secondsPerSpecial = from.secondsPerSpecial;
  movesPerSpecial = from.movesPerSpecial;
  popSpecialsBeforeEnd = from.popSpecialsBeforeEnd;
  splPieceConvertObj = from.splPieceConvertObj;
  hudBoards_.takeSceneValues(from.hudBoards_);
  hint_.takeSceneValues(from.hint_);
}

void WinningConditions::onDestroy() {
  // Just the present holder clears the pointer. A board destroyed after a newer one woke must
  // leave the newer board's claim alone, or hud() would fall back to the wrong object.
  if (obj.get() == this) obj = nullptr;
}

// ---- goal settings ----

void WinningConditions::readGoalSettings(const LevelVO& vo, int board) {
  // The board number counts from 1 like the record's lists, so it goes to boardEntry without the +
  // 1 that activeBoardEntry adds. These settings must be in place before start(), which already
  // branches on the timed and treasure goals.
  allowedMoves = vo.moves;
  activeColours = vo.activeCandyNums;
  isScoreGame = vo.score > 0;
  if (vo.score > 0) scoreToReach = vo.score;
  // A scene may ask for the shaded goal; the record only adds it.
  if (vo.isGlassToBreak) isClearShadedGame = true;
  isTimerGame = vo.timebase > 0;
  if (vo.timebase > 0) TimeGiven = static_cast<float>(vo.timebase);
  const int* treasures = boardEntry(vo.treasuresCount, board);
  isTreasureGame = treasures && *treasures >= 1;
  if (isTreasureGame) {
    numOfTreasures = *treasures;
    // With no entry the limit on screen is 0, and canSpawnTreasure then refuses every column,
    // since even 0 treasures on the board reach that limit.
    const int* onStage = boardEntry(vo.treasuresonStage, board);
    maxOnScreen = onStage ? *onStage : 0;
  }
  const std::vector<int>* targets = boardEntry(vo.collectTargets, board);
  isGetTypesGame = targets && !targets->empty();
  // This may run before start() has set gm; manager() then looks the component up. Without targets
  // or a manager the goal list is twelve zeros, which checkNumsOfType counts as met.
  GameManager* shuffler = manager();
  numToGet = isGetTypesGame && shuffler ? shuffler->pushToAry(*targets) : std::vector<int>(12, 0);
  isCharGame = vo.CharCount > 0;
  if (isCharGame) {
    numOfChar = vo.CharCount;
    engine::log::info(" char gameeee " + std::to_string(vo.CharCount));
  }
  ismergeGame = vo.mergeCount > 0;
  if (ismergeGame) numOfmerges = vo.mergeCount;
  isGetPowerUpTypesGame = vo.collectPowerupTargets && !vo.collectPowerupTargets->empty();
  if (isGetPowerUpTypesGame) numOfPowerupToGet = *vo.collectPowerupTargets;
  // The record's own arrays: the board's falls spend the record's budget.
  PowerupSpawned = vo.PowerupFallTarget;
  PowerupSpawnedPercentage = vo.PowerupFallPercentage;
}

// ---- gates ----

bool WinningConditions::canSpawnPower(int powerNo) {
  // Asks and claims in one call: a true answer also marks the power as spawned, and later calls
  // refuse it while the mark stands. Call it just when the piece will really be made. An index
  // missing from any of the three lists is refused.
  const std::vector<int>* budget = PowerupSpawned.get();
  const std::vector<int>* step = PowerupSpawnedPercentage.get();
  if (powerNo < 0 || !budget || !step) return false;
  const auto i = static_cast<size_t>(powerNo);
  if (i >= budget->size() || i >= step->size() || i >= PowerupSpawnedAlready.size()) return false;
  if ((*budget)[i] <= 0) return false;
  const int p = (*step)[i];
  // With a step of 3, moves 0, 3 and 6 are due, since 0 % 3 is 0 as well. Testing p == 0 before
  // the remainder also keeps the code from dividing by zero.
  const int m = GameManager::moves;
  // 0: before the first move only; -1: at every move; otherwise on every p-th move.
  const bool due = p == 0 ? m == 0 : p == -1 || m % p == 0;
  if (!due || PowerupSpawnedAlready[i]) return false;
  PowerupSpawnedAlready[i] = true;
  return true;
}

bool WinningConditions::canSpawnTreasure(int column) {
  if (!isTreasureGame) return false;
  // Treasures on the board count as if already collected, so no more are made than the goal needs.
  // With a goal of 5, 3 collected and 2 on the board, 3 + 2 reaches 5 and the spawn is refused.
  const int onBoard = static_cast<int>(treasureList.size());
  if (treasuresCollected + onBoard >= numOfTreasures || onBoard >= maxOnScreen) return false;
  // The columns come from TreasurePell2Board; until it has run the list is empty and no column
  // passes.
  if (std::find(CanSpawnTreasureColumns.begin(), CanSpawnTreasureColumns.end(), column) ==
      CanSpawnTreasureColumns.end())
    return false;
  // The draw comes last, so chance decides just among spawns that the limits allow.
  return chanceDraw(chanceToSpawn);
}

bool WinningConditions::canGenerateClimbing() const {
  // Two limits hold side by side: characters on the board against the record's cap, and those plus
  // the collected ones against the goal. With a goal of 4, 1 collected and 3 on the board, 4 < 4
  // fails and no draw is made.
  return isCharGame && charsOnBoard < TeskLevelParserXML::currentLevelVo().MaxCharsOnBoard &&
         charsOnBoard + charsCollected < numOfChar && chanceDraw(chanceToSpawnClimbing);
}

bool WinningConditions::CanMakeMove() const {
  // A timed level looks at its clock alone; neither the move count nor a stopped timer bomb ends
  // it here. With 60 seconds given and 60 counted, 0 > 0 is false and moves are refused.
  if (isTimerGame) return TimeGiven - timeKeeper > 0;
  return GameManager::moves < allowedMoves && !timerBombStopped();
}

bool WinningConditions::timerBombStopped() {
  return TimerBombPiece::TimerStop;
}

// ---- end of level ----

bool WinningConditions::failLevel(float wait) {
  // The claim comes before any routine starts, so false tells the caller that this call began no
  // game-over sequence. The board manager hosts the sequence if there is one, otherwise this
  // component does.
  if (!end_.claimFail()) return false;
  GameManager* board = manager();
  if (board)
    board->startRoutine(gameOver(true, wait));
  else
    startRoutine(gameOver(true, wait));
  return true;
}

bool WinningConditions::boardSettled() {
  // A still board isn't enough: SpecialFive can hold the decision back with its own flag. Both
  // flags are static and so speak for the level, not for one board.
  return BrixRelay::isStabled && !SpecialFive::BoardShouldNotStable;
}

// ---- collection ----

void WinningConditions::collectChar() {
  // The counter lives on the HUD owner; the counts are this board's.
  const engine::Ref<engine::TextMesh>& text = hud()->CharText;
  // start() also calls this to write the first count, and the > 0 test keeps that call out of the
  // saved usage count. Later calls add 1 however many were collected. If the goal or the counter
  // text is absent, control falls through and the goal counts as done.
  if (text && isCharGame) {
    if (charsCollected > 0) addToCount(StoreManager::ClimbingUsed);
    const int left = numOfChar - charsCollected;
    setText(text, std::to_string(std::max(0, left)));
    if (left > 0) return;
  }
  CharGamedone = true;
}

void WinningConditions::collectMerge() {
  const engine::Ref<engine::TextMesh>& text = hud()->MergeText;
  if (text && ismergeGame) {
    // Going past the goal is allowed: 6 merges of 5 leave -1, the text stops at 0, and the goal is
    // marked done because nothing is left.
    const int left = numOfmerges - MergesCollected;
    setText(text, std::to_string(std::max(0, left)));
    if (MergesCollected > 0) addToCount(StoreManager::CherryUsed);
    if (left > 0) return;
  }
  mergegamedone = true;
}

// Walks the cells of row 0 and fills two lists: the exits where collectTreasure looks for
// treasures, and the columns canSpawnTreasure may use.
void WinningConditions::TreasurePell2Board() {
  CanSpawnTreasureColumns.clear();
  GameManager* board = manager();
  if (!board) return;
  for (int x = 0; x < board->boardWidth; ++x) {
    Board* cell = board->iBoard(x, 0);
    BoardPanel* panel = cell ? cell->panel.get() : nullptr;
    // A panel with durability above 7 takes the column out of both lists. A cell without a panel
    // stays in.
    if (panel && panel->durability > 7) continue;
    PanelDefinition* kind = panel ? panel->pnd.get() : nullptr;
    const bool hole = dynamic_cast<EmptyPanel*>(kind) != nullptr;
    const bool portal = dynamic_cast<PortalA*>(kind) != nullptr;
    // A hole gets no arrow but is still an exit and a spawn column. A portal gets neither arrow
    // nor exit, yet its column may still spawn.
    if (!hole && !portal && !TreassurePickUp.empty())
      if (GameObject* arrow = engine::instantiate(TreassurePickUp)) {
        const engine::Bounds b = BrixUtils::findObjectBounds(arrow);
        // Brings the longer side to 1.1 units: an arrow 2.2 wide and 1 high is scaled by 0.5. The
        // tiny lower bound keeps empty bounds from dividing by zero.
        const float s = 1.1f / std::max(1e-7f, std::max(b.size.x, b.size.y));
        arrow->transform()->setLocalScale({s, s, s});
        arrow->transform()->setPosition(cell->position + Vector3{0, -1.6f, -2.4f});
        if (GameObject* holder = TreasureArrowHolder.get()) arrow->transform()->setParent(holder->transform(), true);
      }
    if (!portal) MyTreasurePanels.push_back({x, 0});
    CanSpawnTreasureColumns.push_back(x);
  }
}

engine::Routine WinningConditions::collectTreasure() {
  while (!isGameOver) {
    // A board that isn't the active one skips its collecting but keeps the loop alive, so it can
    // take up the work when its turn comes.
    if (activeEntry() == this || !MultiGameManager::mee) {
      for (const CellPos& exit : MyTreasurePanels) {
        // Looks for a treasure that rests on this exit; one still falling is left for a later
        // tick. An exit gives up at most one treasure per pass.
        auto it = std::find_if(treasureList.begin(), treasureList.end(), [&](const std::shared_ptr<GamePiece>& t) {
          Board* c = t ? t->cell() : nullptr;
          return c && c->arrayRef == exit && !c->isFalling;
        });
        if (it == treasureList.end()) continue;
        // This copy of the shared pointer keeps the piece alive to the end of the pass, past
        // removePiece and the erase from the list.
        std::shared_ptr<GamePiece> treasure = *it;
        Board* cell = treasure->cell();
        GameManager* board = cell->gm ? cell->gm.get() : manager();
        WinningConditions* owner = hud();
        GameObject* icon = owner->TreasureRef.empty() ? nullptr : owner->TreasureRef.front().get();
        GameObject* look = owner->TargetRef.empty() ? icon : owner->TargetRef.front().get();
        // The real piece is removed below, so a ring copy makes the flight in its place. Its
        // position has to be read here, before the removal.
        if (GameObject* dummy = nextDummy(board); dummy && treasure->thisPiece) {
          // The treasure's look of the board in play, whatever the piece itself wears.
          GameManager* active = activeBoardManager();
          if (spriteOf(treasure->thisPiece.get()) && spriteOf(dummy) && active && !active->_dummyTreasureList.empty())
            spriteOf(dummy)->sprite = active->_dummyTreasureList.front();
          dummy->transform()->setLocalScale({2.1f, 2.1f, 2.1f});
          dummy->transform()->setPosition(treasure->thisPiece->transform()->position());
          dummy->name = "treasure";
          if (icon && look)
            PerabolicPath::FollowTarget(dummy, MovePath::Perabolic, icon->transform()->position(), 0.25f,
                                        look->transform()->localScale(), look->transform()->parent());
        }
        // The delay equals the flight time of 0.25 s, so the collected count changes as the copy
        // reaches the icon, not at take-off.
        invoke("collectTreasureIncrement", 0.25f);
        if (PieceDefinition* kind = treasure->pd.get()) kind->onPieceDestroyed(*treasure);
        treasure->removePiece();
        treasureList.erase(std::find(treasureList.begin(), treasureList.end(), treasure));
        if (board) board->notifyBoardHasChanged();
        // The removal leaves a gap to fill. Clearing the flag makes boardSettled false, so
        // routineCheck decides nothing until the board is reported stable again.
        BrixRelay::isStabled = false;
      }
      setText(hud()->treasureText, std::to_string(std::max(0, numOfTreasures - treasuresCollected)));
    }
    co_await engine::wait(checkSpeed);
  }
}

// Reads everything of the piece before its first wait: the piece is only valid for the call.
engine::Routine WinningConditions::collectClimbingChar(GamePiece* gp) {
  GameObject* visual = gp ? gp->thisPiece.get() : nullptr;
  Board* cell = gp ? gp->cell() : nullptr;
  GameManager* gm = cell && cell->gm ? cell->gm.get() : BrixUtils::gm.get();
  if (!visual || !gm) co_return;
  const Vector3 from = visual->transform()->position();
  GameObject* icon = ClimbingCharRef.empty() ? nullptr : ClimbingCharRef.front().get();
  if (icon) {
    GameObject* dummy = nextDummy(gm);
    if (!dummy) co_return;
    copySprite(visual, dummy);
    // The copy starts one unit larger than the icon on each axis, while the flight is given the
    // icon's own scale as its end size.
    dummy->transform()->setLocalScale(icon->transform()->localScale() + Vector3{1, 1, 1});
    dummy->transform()->setPosition(from);
    dummy->name = "climbing char";
    PerabolicPath::FollowTarget(dummy, MovePath::Perabolic, icon->transform()->position(), 1.5f,
                                icon->transform()->localScale(), icon->transform()->parent());
    co_return;
  }
  // No goal icon: the character flies off the board.
  const engine::Ref<GameObject> bird = gm->climbingCopy(static_cast<size_t>(gm->_DummyCount));
  if (!bird) co_return;
  if (auto* flap = bird->getComponent<engine::Animator>()) flap->setEnabled(true);
  if (auto* moves = bird->getComponent<climbingPieceAnimation>()) moves->setEnabled(true);
  copySprite(visual, bird.get());
  const auto& src = visual->transform()->children();
  const auto& dst = bird->transform()->children();
  // Child pictures are paired by position, up to the shorter of the two lists, so both objects
  // need their parts in the same order.
  for (size_t i = 0; i < src.size() && i < dst.size(); ++i) copySprite(src[i]->gameObject(), dst[i]->gameObject());
  bird->transform()->setLocalScale({2, 2, 2});
  bird->transform()->setPosition({from.x, from.y, from.z - 10});
  AudioClipManager::Instance()->Play(InGameSounds::birdFly);
  // The bird dips 2 units in 0.3 s. At 0.32 s, once the dip is over, it leaves to a random side
  // while rising to height 25. Both moves end at 2.32 s, inside the 2.5 s wait that follows.
  TweenEngine::moveY(bird.get(), from.y - 2, 0.3f).setEase(engine::Ease::Linear);
  TweenEngine::moveX(bird.get(), static_cast<float>(engine::Random::range(-10, 11)), 2)
      .setDelay(0.32f)
      .setEase(engine::Ease::Linear);
  TweenEngine::moveY(bird.get(), 25, 2).setDelay(0.32f).setEase(engine::Ease::Linear);
  co_await engine::wait(2.5f);
  // The copy may be gone after the wait, so the reference is tested again. The flapping and moving
  // parts are switched off until the copy's next flight.
  if (bird) {
    if (auto* flap = bird->getComponent<engine::Animator>()) flap->setEnabled(false);
    if (auto* moves = bird->getComponent<climbingPieceAnimation>()) moves->setEnabled(false);
  }
}

engine::Routine WinningConditions::collectPanel(BoardPanel* bp, Vector3 pos, Vector3 localScale,
                                                engine::Transform* parent) {
  // The panel and its cell are read before the one wait, at the end, and not touched after it.
  // That wait is half the 0.5 s flight, so the routine ends while the copy is still on its way.
  Board* cell = bp ? bp->cell() : nullptr;
  GameManager* gm = cell && cell->gm ? cell->gm.get() : BrixUtils::gm.get();
  if (GameObject* dummy = nextDummy(gm)) {
    // Panels drawn under their cell (rock, chocolate) have only a back skin.
    GameObject* skin = bp ? (bp->frontPanel ? bp->frontPanel.get() : bp->backPanel.get()) : nullptr;
    copySprite(skin, dummy);
    dummy->transform()->setLocalScale(localScale + Vector3{1.4f, 1.4f, 1.4f});
    // The copy starts at the piece on the cell if there is one, else at the cell itself. With no
    // cell it stays where its last use left it.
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
  if (!gm) gm = BrixUtils::gm.get();
  // One cell that still has a valid panel is enough to answer no; an empty list answers yes.
  for (const CellPos& p : cells) {
    const Board* cell = gm ? gm->iBoard(p[0], p[1]) : nullptr;
    if (BoardLayout::isValidPanel(cell, true)) return false;
  }
  return true;
}

void WinningConditions::CheckHiddenCandies() {
  // Taken as a changeable reference because the remaining count is written back into the level
  // record, where isTargetFinished reads it.
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  if (vo.HiddenCandiesCount <= 0) return;
  // The first loop collects the newly uncovered candies and marks them as removed, the second one
  // shows them. Marking them up front keeps a later tick from sending the same candy off again.
  std::vector<int> found;
  for (int i = 0; i < static_cast<int>(HiddenCandiesLevel.size()); ++i) {
    if (std::find(removedHiddenCandies.begin(), removedHiddenCandies.end(), i) != removedHiddenCandies.end())
      continue;
    if (!candyUncovered(HiddenCandiesLevel[static_cast<size_t>(i)])) continue;
    found.push_back(i);
    removedHiddenCandies.push_back(i);
  }
  WinningConditions* owner = hud();
  const auto& slots = owner->FrostRef;
  GameObject* first = slots.empty() ? nullptr : slots.front().get();
  for (int i : found) {
    AudioClipManager::Instance()->Play(InGameSounds::FindCandy);
    // The count is worked out from the two lists: 5 candies with 2 removed leave 3. It is written
    // before the continue below, so a candy without an object or icon still counts as found.
    vo.HiddenCandiesCount = static_cast<int>(HiddenCandiesLevel.size() - removedHiddenCandies.size());
    const size_t at = static_cast<size_t>(i);
    GameObject* candy = at < HiddenCandies.size() ? HiddenCandies[at].get() : nullptr;
    const bool twoBlocks = HiddenCandiesLevel[at].size() == 2;
    if (!candy || !first) continue;
    BoardLayout::showCandy(candy, true);
    GameManager* board = manager();
    if (!vo.IsWordGame) {
      HudGoalBoards::onHudLayer(candy, false, kHudIconOrder + 2);
      const engine::Transform* icon = first->transform();
      if (board)
        board->startRoutine(collectHiddenCandy(candy, icon->localPosition(), icon->localScale(), icon->parent(), twoBlocks));
      continue;
    }
    // A letter flies to the slot of its first place in the word.
    engine::Transform* face = candy->transform()->childCount() > 0 ? candy->transform()->children().front() : nullptr;
    auto* text = face ? face->gameObject()->getComponent<engine::TextMesh>() : nullptr;
    const std::string letter = text ? text->text : std::string();
    HudGoalBoards::onHudLayer(candy, true, kHudIconOrder + 2);
    const std::vector<std::string> letters = engine::characters(givenWord);
    // Letters are matched by their text, so a repeated letter goes to its first place. One that
    // isn't in the word gets the index after the last letter; if that slot is missing or empty,
    // the first slot is the target.
    const size_t slot = static_cast<size_t>(std::find(letters.begin(), letters.end(), letter) - letters.begin());
    GameObject* target = slot < slots.size() && slots[slot] ? slots[slot].get() : first;
    const Vector3 pos = target->transform()->localPosition() + Vector3{0, 0, -1};
    if (board)
      board->startRoutine(collectHiddenCandy(candy, pos, target->transform()->localScale(), first->transform()->parent(),
                                             twoBlocks));
  }
  if (!vo.IsWordGame) setText(owner->FrozenCountText, std::to_string(vo.HiddenCandiesCount));
  if (vo.HiddenCandiesCount > 0) return;
  engine::TextMesh* counter = owner->FrozenCountText.get();
  auto* bob = counter ? counter->gameObject()->getComponentInParent<targetAnim>() : nullptr;
  // An icon that no longer animates is taken as already gone. Its height is stored before the
  // move, as iconLeaves does.
  if (!bob || !bob->canAnim) return;
  bob->stopAnimation();
  bob->targetPosY = bob->transform()->localPosition().y;
  TweenEngine::moveY(bob->gameObject(), 30, 2).setDelay(1).setEase(engine::Ease::Linear);
}

engine::Routine WinningConditions::collectHiddenCandy(GameObject* candy, Vector3 pos, Vector3 localScale,
                                                      engine::Transform* parent, bool isTwoBlocks) {
  // The candy can be destroyed during a wait, and the raw pointer wouldn't show it. The reference
  // is therefore tested after both waits that have work behind them.
  const engine::Ref<GameObject> keep = candy;
  if (!candy) co_return;
  engine::Transform* t = candy->transform();
  // The parent has to be set first: the scale here and the target position later are both local to
  // it.
  if (parent) t->setParent(parent, true);
  t->setLocalScale(localScale);
  TweenEngine::scale(candy, localScale * 6, 1).setEase(engine::Ease::OutBounce);
  if (isTwoBlocks) {
    const Vector3 turn = t->localEulerAngles();
    TweenEngine::rotateLocal(candy, {turn.x, turn.y, 270}, 0.5f).setEase(engine::Ease::Linear);
  } else {
    // A candy of another size is tilted to -40 degrees and swings back to the angle it had. That
    // angle is read before the tilt, or the swing would have nowhere to return to.
    const Vector3 rest = t->localEulerAngles();
    t->setLocalEulerAngles({rest.x, rest.y, -40});
    TweenEngine::rotateLocal(candy, rest, 0.5f).setEase(engine::Ease::Linear);
  }
  TweenEngine::moveZ(candy, -30, 0.5f).setEase(engine::Ease::OutExpo);
  co_await engine::wait(1);
  if (!keep) co_return;
  // Ends what is left of the first second's tweens, so they don't pull against the flight. The
  // candy swells to 7 times its size for 0.2 s, and from 0.3 s a letter settles to slot size while
  // any other candy shrinks to nothing.
  TweenEngine::stop(candy);
  TweenEngine::moveLocal(candy, pos, 1).setEase(engine::Ease::OutExpo);
  TweenEngine::scale(candy, localScale * 7, 0.2f).setEase(engine::Ease::Linear);
  co_await engine::wait(0.3f);
  if (!keep) co_return;
  const bool word = TeskLevelParserXML::currentLevelVo().IsWordGame;
  TweenEngine::scale(candy, word ? localScale : Vector3{}, 0.5f).setEase(engine::Ease::Linear);
}

// ---- displays ----

void WinningConditions::pieceBackTransImgAnim(float timeValue, float fadeToValue) {
  GameObject* overlay = pieceBackTransImg.get();
  if (!overlay) return;
  // A fade still running is ended first; two fades on the same overlay would work against each
  // other.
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
  // With 40 pieces to re-roll, a is 0.3 + 0.8 = 1.1 s. Without a manager it is 0.3 s.
  const auto x = [](float v) { return UIResolutionSet::newPosX(v); };
  box->setActive(true);
  TweenEngine::stop(box);
  if (top) TweenEngine::stop(top);
  const auto moveTo = [](GameObject* g, Vector3 to, float time, float delay) {
    if (g) TweenEngine::moveLocal(g, to, time).setDelay(delay).setEase(engine::Ease::Linear);
  };
  const float z = box->transform()->localPosition().z;
  const float topZ = top ? top->transform()->localPosition().z : 0;
  // These moves are queued at once and told apart by their delays. With a at 1.1 s the box slides
  // in at 0, the top moves aside at 0.23 and back at 1.5, and the shake starts at 1.8. The top
  // moves again at 2.7 and 3.8, and the box slides out at 4.1 s. Changing one delay means checking
  // its neighbours.
  moveTo(box, {x(18.1f), 2.2f, z}, 0.2f, 0);
  moveTo(top, {x(1), 1.35f, topZ}, 0.1f, 0.23f);
  moveTo(top, {x(-0.3f), 0.77f, topZ}, 0.2f, a + 0.4f);
  TweenEngine::shakeRotation(box, {50, 0, 50}, 1).setDelay(a + 0.7f);
  moveTo(top, {x(1), 1.35f, topZ}, 0.1f, a + 1.6f);
  moveTo(top, {x(-0.3f), 0.77f, topZ}, 0.2f, a + 2.7f);
  moveTo(box, {x(25), -5.5f, z}, 0.2f, a + 3);
  // Full while the pieces re-roll; its own picture back once it has slid out, then hidden.
  const engine::SpriteRenderer* look = spriteOf(box);
  // The second call copies the box's own picture now, because the first swaps it at 0.9 s. With a
  // at 1.1 s the picture returns at 3.8 s and the box is hidden at 4.3 s, just as its slide ends.
  startRoutine(changeShuffleBoxTexture(0.9f, std::nullopt));
  startRoutine(changeShuffleBoxTexture(a + 2.7f, look ? look->sprite : std::string()));
}

engine::Routine WinningConditions::changeShuffleBoxTexture(float waitTime, std::optional<std::string> shuffleImg) {
  co_await engine::wait(waitTime);
  engine::SpriteRenderer* look = spriteOf(shuffleBoxImg.get());
  // No picture given means show the full box and stop there. A given picture is the closing step,
  // which also hides the box half a second later.
  if (!shuffleImg) {
    if (look) look->sprite = shuffleBoxFullImg;
    co_return;
  }
  if (look) look->sprite = *shuffleImg;
  co_await engine::wait(0.5f);
  hideShuffleBox();
}

void WinningConditions::hideShuffleBox() {
  if (GameObject* box = shuffleBoxImg.get()) box->setActive(false);
}

void WinningConditions::resetStatics() {
  // Static values survive the board objects, so whatever isn't reset here carries over into the
  // next use. A new static with per-level meaning needs its line in this list.
  obj = nullptr;
  resetEndOfLevelStatics();
  allowedMoves = 40;
  TotalLocks = TotalShadedPanels = TotalRocks = TotalFrozons = TotalChocolates = 0;
  TotalColorBlockerCount.fill(0);
  prevX = prevY = -1;
  isMultiBoard = false;
  Maxlevelplayed = false;
  givenWord.clear();
  trimWord.clear();
  BoardCount = BoardCount2 = BoardPieceCount = BoardPieceCount2 = count = TotalCollectedTreasures = 0;
  // Fresh arrays are made instead of zeroing the old ones. readGoalSettings points these at the
  // level record's own lists, and clearing them in place would wipe the record's budget.
  PowerupSpawned = makeSharedInts(15);
  PowerupSpawnedPercentage = makeSharedInts(15);
  PowerupSpawnedAlready.assign(15, false);
  MovingBlockListLevel.clear();
  BeltPanelListLevel.clear();
  HiddenCandiesLevel.clear();
  HiddenCandies.clear();
  lastResult = Result::None;
  ConsecutiveFailures = 0;
  BGIndex = 0;
  isoutofMovesAndTime = false;
  delayTimeToStart = 0.5f;
  startHelp = nullptr;
}

// ---- goal check loop and clock ----

WinningConditions* WinningConditions::activeEntry() {
  // Null means either no MultiGameManager or no active entry in it. collectTreasure tests for the
  // manager separately, because a single board must not be taken for an inactive one.
  MultiGameManager* boards = MultiGameManager::mee.get();
  return boards ? boards->activeConditions() : nullptr;
}

WinningConditions* WinningConditions::inPlay() {
  // The board registered in BrixUtils comes first; the HUD owner is just the fallback, and it may
  // be a different board.
  if (WinningConditions* wc = BrixUtils::wc.get()) return wc;
  return obj.get();
}

WinningConditions* WinningConditions::hud() {
  // Falls back to this object, so callers can use the result without a null test even after the
  // owner was destroyed.
  WinningConditions* owner = obj.get();
  return owner ? owner : this;
}

void WinningConditions::StartRoutineCheck() {
  // Stops a running loop before starting the next, so the checks don't run twice per tick. The
  // name given to startRoutine is what stopRoutine looks for, so the two strings must match.
  stopRoutine("routineCheck");
  check_ = startRoutine(routineCheck(), "routineCheck");
}

void WinningConditions::StopRoutineCheck() { stopRoutine("routineCheck"); }

engine::Routine WinningConditions::routineCheck() {
  while (!isGameOver) {
    // The flags are refreshed first, so a decision rests on this tick's counts. On a moving board
    // they may already be set, but the decision waits.
    runChecks();
    if (boardSettled()) decideOnSettledBoard();
    co_await engine::wait(checkSpeed);
  }
}

// A goal the board doesn't have is marked done here, as isTargetFinished asks for every flag. The
// merge and character flags are missing from this list because collectMerge and collectChar set
// them. None of these checks takes a flag back.
void WinningConditions::runChecks() {
  if (isTimerGame) checkTime();
  if (isScoreGame) checkScore();
  else bscoredone = true;
  if (isMaxMovesGame) checkMoves();
  if (isClearShadedGame) checkShaded();
  else bshadeddone = true;
  if (isGetTypesGame && !TeskLevelParserXML::isanimalRescueGame) checkNumsOfType();
  else btypesdone = true;
  if (isTreasureGame) checkTreasures();
  else btreasuresdone = true;
  if (isGetPowerUpTypesGame) checkPowerupTarget();
  else boostertypesdone = true;
  if (TeskLevelParserXML::currentLevelVo().HiddenCandiesCount >= 1) CheckHiddenCandies();
}

void WinningConditions::decideOnSettledBoard() {
  GameManager* board = manager();
  // Goals are weighed before limits: if the last move meets them, the level is won even though no
  // moves are left. The limits are looked at just when a goal is still open.
  if (!isTargetFinished()) {
    CheckAddMovesTime();
    return;
  }
  // Goals met while a cascade still runs: decided on a later tick.
  if (board && board->currentCombo != 0) return;
  // Moves are blocked before the winning sequence starts, so none can begin during it.
  if (board) board->canMove = false;
  startRoutine(gameOver(false, 0));
}

GameManager* WinningConditions::manager() const {
  // start() fills gm. Calls made earlier, such as those from readGoalSettings, find the manager on
  // the board object instead.
  if (GameManager* own = gm.get()) return own;
  return gameObject()->getComponent<GameManager>();
}

bool WinningConditions::isTargetFinished() const {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  // Needs two kinds of evidence: the flags set by the checks, and the counts still left in the
  // level record. An animal rescue level isn't finished by this route, whatever its flags say.
  if (!(bscoredone && bshadeddone && btypesdone && btreasuresdone && mergegamedone && CharGamedone)) return false;
  if (TeskLevelParserXML::isanimalRescueGame) return false;
  // These counts are kept per board and read for the active one, while bears and hidden candies
  // have a single count for the level. A missing list counts as cleared.
  if (activeCount(vo.rockCount) >= 1 || activeCount(vo.lockCount) >= 1 || activeCount(vo.FrozenCount) >= 1)
    return false;
  if (vo.BearCount > 0 || !boostertypesdone) return false;
  if (activeCount(vo.ChocolateCount) >= 1 || vo.HiddenCandiesCount > 0) return false;
  if (const std::array<int, 6>* blockers = activeBoardEntry(vo.ColorBlockerCount))
    for (int n : *blockers)
      if (n > 0) return false;
  return true;
}

void WinningConditions::CheckAddMovesTime() {
  GameManager* board = manager();
  const bool quiet = !board || board->currentCombo == 0;
  // A timed level reacts to its clock flag alone and any other level to its move flag alone. A
  // running combo holds the check back, since it may still meet a goal.
  if (quiet && ((bmovesdone && !isTimerGame) || (btimedone && isTimerGame))) startRoutine(PopUpCheck());
}

engine::Routine WinningConditions::timer() {
  while (!isGameOver) {
    // Seconds under pause aren't counted. At the limit the loop idles instead of ending, so when
    // AddExtraTime lowers timeKeeper the same routine counts on.
    if (!GameManager::gamePaused && timeKeeper < TimeGiven) timeKeeper += 1;
    co_await engine::wait(1);
  }
}

void WinningConditions::StartTimer() {
  // A second clock routine would add 2 per second, so a running one is left alone and repeated
  // calls do nothing.
  if (!isTimerGame || timer_.running()) return;
  timer_ = startRoutine(timer());
}

void WinningConditions::checkTime() {
  if (GameManager::gamePaused) return;
  // Running out is recorded just on a settled board, so a cascade begun in time can still play
  // out. The counter below shows 0 in the meantime.
  if (TimeGiven <= timeKeeper && boardSettled()) btimedone = true;
  const int d = static_cast<int>(TimeGiven - timeKeeper);
  // The button appears at exactly 15 seconds left. From 14 to 1 neither branch applies and it
  // stays as it is; at 0 it goes.
  if (d == 15) showPlus();
  else if (d > 15 || d <= 0) hidePlus();
  // The booster strip hints at a booster while the clock runs low: a new one every three seconds.
  BoosterStrip* strip = BoosterStrip::obj.get();
  if (d == 15) {
    if (strip) strip->animateBooster(15);
    startWarningPulse();
  } else if (d > 15 || d <= 0) {
    if (strip) strip->StopAnimating();
    stopWarningPulse();
  } else if (d % 3 == 0 && strip) {
    // Reached at 12, 9, 6 and 3 seconds left; 15 has its own branch above, which also starts the
    // pulse.
    strip->animateBooster(static_cast<float>(d));
  }
  setCounter(std::to_string(d), "time");
}

void WinningConditions::checkScore() {
  // Reaching the target exactly is enough. The flag isn't taken back here, and the icon leaves
  // just while its animation is allowed.
  if (GameManager::score < static_cast<float>(scoreToReach)) return;
  bscoredone = true;
  if (targetAnim* icon = iconOf(hud()->targetTxt); icon && icon->canAnim) iconLeaves(icon->gameObject(), 30, 2, true);
}

void WinningConditions::checkMoves() {
  if (GameManager::moves >= allowedMoves && boardSettled()) {
    // A timed level is limited by its clock, never by its move count.
    if (isTimerGame) return;
    // Pausing comes with the flag that CheckAddMovesTime reads later in the same tick. Waiting for
    // a settled board lets the last move's cascade still meet a goal.
    GameManager::gamePaused = true;
    bmovesdone = true;
  }
  if (isTimerGame) return;
  const int d = allowedMoves - GameManager::moves;
  // With 20 moves allowed and 15 made, 5 are left and the button appears. Below 5 it stays as it
  // is, at 0 too, unlike on a timed level.
  if (d == 5) showPlus();
  else if (d >= 6) hidePlus();
  // Moves beyond the limit would give a negative number, so the counter is held at 0 and the hints
  // below are skipped.
  if (d < 0) {
    setCounter("0", "moves");
    return;
  }
  // The booster strip hints at a booster while few moves are left: a new one at every move.
  BoosterStrip* strip = BoosterStrip::obj.get();
  if (d == 5) {
    if (strip) strip->animateBooster(5);
    startWarningPulse();
  } else if (d > 5 || d == 0) {
    if (strip) strip->StopAnimating();
    stopWarningPulse();
  } else if (strip) {
    strip->animateBooster(static_cast<float>(d));
  }
  setCounter(std::to_string(d), "moves");
}

void WinningConditions::checkShaded() {
  if (activeCount(TeskLevelParserXML::currentLevelVo().ShaddedpanelCount) > 0) return;
  // The goal is marked done 3 s after the last shaded panel is gone. This check runs on each tick,
  // so without the isInvoking test the calls would pile up.
  if (!isInvoking("makeShadedDone")) invoke("makeShadedDone", 3);
  const engine::Ref<engine::TextMesh>& text = hud()->ShadedPanelText;
  targetAnim* icon = iconOf(text);
  // Here the enabled state marks an icon as sent off. It is switched off below, so the next tick
  // stops at this line and the move starts once.
  if (!icon || !icon->enabled()) return;
  icon->stopAnimation();
  icon->setEnabled(false);
  engine::GameObject* g = icon->gameObject();
  TweenEngine::moveY(g, 30, 2).setDelay(1).setEase(engine::Ease::Linear);
}

void WinningConditions::checkNumsOfType() {
  GameManager* active = BrixUtils::gm.get();
  if (!active) active = manager();
  if (!active) return;
  WinningConditions* owner = hud();
  bool met = true;
  // The cap keeps a colour number larger than the goal list from reading past its end.
  const int colours = std::min<int>(activeColours, static_cast<int>(numToGet.size()));
  for (int i = 0; i < colours; ++i) {
    const auto slot = static_cast<size_t>(i);
    const int got = slot < active->matchCount.size() ? active->matchCount[slot] : 0;
    if (numToGet[slot] > 0) {
      // With 10 wanted and 7 matched, 3 are left. Both the counter and the goal hint get that
      // number, so they stay alike.
      const int left = numToGet[slot] - got;
      const engine::Ref<engine::TextMesh> text = slot < owner->desc.size() ? owner->desc[slot] : nullptr;
      targetAnim* icon = iconOf(text);
      if (left <= 0) {
        setText(text, "0");
        if (icon && icon->canAnim) {
          // Remembers that the icon has left, so a later board that still needs this colour can
          // bring it back below.
          icon->movedUP = true;
          iconLeaves(icon->gameObject(), 40, 0.5f, true);
        }
      } else if (text) {
        setText(text, std::to_string(left) + " ");
        if (slot < owner->hintTargetText.size()) setText(owner->hintTargetText[slot], std::to_string(left) + " ");
        GameObject* panel = owner->CollectGamePael.get();
        if (icon && icon->movedUP && panel && panel->activeInHierarchy()) {
          // Moved away on an earlier board: this board still needs the colour.
          icon->movedUP = false;
          TweenEngine::moveLocalY(icon->gameObject(), icon->targetPosY, 0.1f).setEase(engine::Ease::Linear);
          icon->setDefaultPos();
          icon->startAnimation();
        }
      }
    }
    // Colours that aren't wanted pass, as a count isn't below 0. Goals of 10, 0 and 5 with matches
    // of 10, 3 and 4 fail by the third alone.
    if (got < numToGet[slot]) met = false;
  }
  if (met) btypesdone = true;
}

void WinningConditions::checkNumsOfTypeTarget() {
  // Repeats the conditions from runChecks, because a call by name reaches this method on boards
  // without the goal, too.
  if (isGetTypesGame && !TeskLevelParserXML::isanimalRescueGame) checkNumsOfType();
}

void WinningConditions::checkPowerupTarget() {
  GameManager* board = manager();
  WinningConditions* owner = hud();
  bool met = true;
  for (size_t k = 0; k < numOfPowerupToGet.size(); ++k) {
    // A power-up missing from the manager's counts, or a missing manager, reads as 0 collected. An
    // empty goal list leaves met true and finishes the goal.
    const int got = board && k < board->matchPowerupCount.size() ? board->matchPowerupCount[k] : 0;
    if (numOfPowerupToGet[k] > 0) {
      const int left = numOfPowerupToGet[k] - got;
      const engine::Ref<engine::TextMesh> text =
          k < owner->powerupTargetCountTxt.size() ? owner->powerupTargetCountTxt[k] : nullptr;
      setText(text, left <= 0 ? "0 " : std::to_string(left) + " ");
      targetAnim* icon = iconOf(text);
      if (left <= 0 && icon && icon->canAnim) {
        icon->movedUP = true;
        iconLeaves(icon->gameObject(), 40, 2, true);
      }
    }
    if (got < numOfPowerupToGet[k]) met = false;
  }
  if (met) boostertypesdone = true;
}

void WinningConditions::checkTreasures() {
  WinningConditions* owner = hud();
  targetAnim* icon = iconOf(owner->treasureText);
  if (treasuresCollected == numOfTreasures) {
    btreasuresdone = true;
    if (icon && icon->canAnim) iconLeaves(icon->gameObject(), 30, 2, false);
    return;
  }
  GameObject* panel = owner->CollectGamePael.get();
  // The icon doesn't animate although treasures are still missing, so it left on an earlier board.
  // It goes back to the height iconLeaves stored, if the goal panel is visible.
  if (icon && !icon->canAnim && panel && panel->activeInHierarchy()) {
    icon->startAnimation();
    TweenEngine::moveLocalY(icon->gameObject(), icon->targetPosY, 1).setEase(engine::Ease::Linear);
    setText(owner->treasureText, std::to_string(numOfTreasures - treasuresCollected));
  }
}

void WinningConditions::iconLeaves(GameObject* icon, float height, float time, bool world) {
  targetAnim* anim = icon->getComponent<targetAnim>();
  if (anim) {
    anim->stopAnimation();
    // The resting height is stored after the animation stops and before the icon moves.
    // checkNumsOfType and checkTreasures return the icon to this height, so a later reading would
    // bring it back to the wrong place.
    anim->targetPosY = icon->transform()->localPosition().y;
  }
  // The height is read in world or local space by the flag, so the same number means different
  // places. Both moves wait a second, which leaves the final count in view.
  if (world) TweenEngine::moveY(icon, height, time).setDelay(1).setEase(engine::Ease::Linear);
  else TweenEngine::moveLocalY(icon, height, time).setDelay(1).setEase(engine::Ease::Linear);
}

void WinningConditions::setCounter(const std::string& value, const char* labelKey) {
  WinningConditions* owner = hud();
  if (engine::Text* t = owner->MovesText.get()) t->text = value;
  if (engine::Text* t = owner->MovesLabel.get()) t->text = labelText(labelKey);
}

void WinningConditions::startWarningPulse() {
  engine::Text* t = hud()->MovesText.get();
  // The warning branch is entered on each tick while the count stands still. Without this test new
  // pulses would stack up on the same text.
  if (!t || TweenEngine::isTweening(t->gameObject())) return;
  TweenEngine::scale(t->gameObject(), {1.3f, 1.3f, 1.3f}, 0.25f)
      .setEase(engine::Ease::Linear)
      .setLoop(engine::LoopType::PingPong);
}

void WinningConditions::stopWarningPulse() {
  engine::Text* t = hud()->MovesText.get();
  if (!t) return;
  // Stopping can leave the text at any size between 1 and 1.3, so the scale is put back by hand.
  TweenEngine::stop(t->gameObject());
  t->transform()->setLocalScale({1, 1, 1});
}

void WinningConditions::setMovesText() {
  WinningConditions* owner = hud();
  if (!isTimerGame) {
    if (engine::Text* t = owner->MovesLabel.get()) t->text = labelText("moves");
    return;
  }
  // A timed level waits, paused, until the goal hint or the help closes.
  GameManager::gamePaused = true;
  setCounter(std::to_string(static_cast<int>(TimeGiven - timeKeeper)), "time");
}

void WinningConditions::showPlus() {
  WinningConditions* owner = hud();
  GameObject* button = owner->PlusMovesObj.get();
  // A visible button ends the call at once, so the picture below is set just when the button
  // appears.
  if (!button || button->activeSelf()) return;
  if (owner->isGameOver) {
    button->setActive(false);
    return;
  }
  button->setActive(true);
  if (isTimerGame && !owner->TimerImage.empty())
    if (engine::SpriteRenderer* icon = spriteOf(owner->MovesTime.get())) icon->sprite = owner->TimerImage;
}

void WinningConditions::hidePlus() {
  if (GameObject* button = hud()->PlusMovesObj.get()) button->setActive(false);
}

void WinningConditions::TimeNMoveAnim() {
  if (GameObject* patch = MovesNTimepatch.get())
    TweenEngine::rotateLocal(patch, {0, 0, 6}, 1).setEase(engine::Ease::InOutSine);
  // The two methods call each other by a delay as long as their tween, so the patch sways between
  // 6 and 0 degrees without end. The next call is booked even when there is no patch. Starting the
  // pair twice would run two chains.
  invoke("TimeNMoveAnim2", 1);
}

void WinningConditions::TimeNMoveAnim2() {
  invoke("TimeNMoveAnim", 1);
  if (GameObject* patch = MovesNTimepatch.get())
    TweenEngine::rotateLocal(patch, {0, 0, 0}, 1).setEase(engine::Ease::InOutSine);
}

// Takes 15 seconds off the time used, whatever the argument. The result may go below 0: with 60
// given and 5 used it becomes -10, which leaves 70.
void WinningConditions::AddExtraTime(int) { timeKeeper -= 15; }

void WinningConditions::indicatemoves() {
  // Eases the counter back to normal size, so it is visible just when something enlarged the text
  // before.
  if (engine::Text* t = hud()->MovesText.get())
    TweenEngine::scale(t->gameObject(), {1, 1, 1}, 0.8f).setEase(engine::Ease::OutExpo);
}

// Time and moves share one counter text, so the same tween serves both.
void WinningConditions::indicateTime() { indicatemoves(); }
