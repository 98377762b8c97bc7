#pragma once
// The goal checker of a board: one component beside the board manager on each board object. It holds the
// level's goals and their progress (BoardGoals), the gates the board asks before it spawns goal and special
// pieces, whether a move may still be made, and the loop that checks the goals. Its collaborators do the
// rest: the goal HUD, the goal hint, the level cover, the end of the level and the continue offer; the
// names callers use on the goal checker reach them. The statics are shared by every board of the level; the
// level loader resets and fills the level-wide ones.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelVO.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "goals/ContinueOffer.h"
#include "goals/EndOfLevel.h"
#include "goals/GoalHintPopup.h"
#include "goals/BoardGoals.h"
#include "goals/HudGoalBoards.h"
#include "goals/LoadingCover.h"

namespace engine {
class GameObject;
class Image;
class TextMesh;
class Transform;
}  // namespace engine

class Board;
class GamePiece;
class BoardPanel;
class GameManager;

class WinningConditions : public engine::Component, public BoardGoals {
 public:
  WinningConditions();
  // A copy (a board copied with its object) has collaborators of its own, and the names below reach them.
  WinningConditions(const WinningConditions& o);
  WinningConditions& operator=(const WinningConditions&) = delete;

  void awake() override;
  void start() override;
  void onDestroy() override;
  // A board copy made from a template takes the scene settings and HUD references of the scene's board.
  void takeSceneValues(const WinningConditions& from);
  // Back to the state of a fresh run (tests).
  static void resetStatics();

  // ---- statics of the level ----
  static inline engine::Ref<WinningConditions> obj;
  static inline int allowedMoves = 40;
  static inline int TotalLocks = 0;
  static inline int TotalShadedPanels = 0;
  static inline int TotalRocks = 0;
  static inline int TotalFrozons = 0;
  static inline int TotalChocolates = 0;
  static inline std::array<int, 6> TotalColorBlockerCount{};
  static inline bool isMultiBoard = false;
  static inline bool Maxlevelplayed = false;
  static inline std::string givenWord;
  static inline std::string trimWord;
  static inline int ConsecutiveFailures = 0;
  static inline int BGIndex = 0;
  // Start delay of the loading cover and of the board intro.
  static inline float delayTimeToStart = 0.5f;
  static inline int BoardCount = 0;
  static inline int BoardCount2 = 0;
  static inline int BoardPieceCount = 0;
  static inline int BoardPieceCount2 = 0;
  static inline int count = 0;
  static inline int TotalCollectedTreasures = 0;
  // Fall-in budget and move step per piece kind, and whether one was granted since the last settle.
  static inline SharedInts PowerupSpawned = makeSharedInts(15);
  static inline SharedInts PowerupSpawnedPercentage = makeSharedInts(15);
  static inline std::vector<bool> PowerupSpawnedAlready = std::vector<bool>(15, false);
  // Special layouts, filled by the board layout: per moving block its cell and the cell it moves to next;
  // the belt cells in belt order; per hidden candy the cells over it; the candies' visuals in that order.
  static inline std::vector<std::vector<CellPos>> MovingBlockListLevel;
  static inline std::vector<CellPos> BeltPanelListLevel;
  static inline std::vector<std::vector<CellPos>> HiddenCandiesLevel;
  static inline std::vector<engine::Ref<engine::GameObject>> HiddenCandies;

  // ---- which goal checker ----
  // The goal checker of the board in play (BrixUtils::wc, which moves with the board in play), else the HUD
  // owner (a goal checker without a board).
  static WinningConditions* inPlay();
  // The multi-board manager's entry for the board in play, null without that manager. At a level's start
  // it names the first board before that board is in play.
  static WinningConditions* activeEntry();
  // The goal checker that owns the HUD counters and icons (obj), else this one.
  WinningConditions* hud();

  // ---- goal settings ----
  // Reads this board's goals (board counts from 1, as in the record) and the level's move limit and fall-in
  // specials from the level record; the colour targets land on random colour slots.
  void readGoalSettings(const LevelVO& vo, int board);

  // ---- gates the board asks ----
  bool canSpawnPower(int powerNo);
  bool canSpawnTreasure(int column);
  bool canSpawnClimbing() const { return false; }
  bool canGenerateClimbing() const;
  bool CanMakeMove() const;

  // ---- goal check loop and clock ----
  engine::Routine routineCheck();
  void StartRoutineCheck();
  void StopRoutineCheck();
  engine::Routine timer();
  // Starts the one-second clock on a timed level unless it already runs.
  void StartTimer();
  bool timerRunning() const { return timer_.running(); }
  bool checking() const { return check_.running(); }
  // All goals of the board in play are met; the limits play no part.
  bool isTargetFinished() const;
  void CheckAddMovesTime();
  void checkTime();
  void checkScore();
  void checkMoves();
  void checkShaded();
  void makeShadedDone() { bshadeddone = true; }
  void checkNumsOfType();
  void checkNumsOfTypeTarget();
  void checkNumsOfTypeDelay() { btypesdone = true; }
  void checkPowerupTarget();
  void checkTreasures();
  void setMovesText();
  void showPlus();
  void hidePlus();
  void TimeNMoveAnim();
  void TimeNMoveAnim2();
  // Gives 15 more seconds whatever secs says.
  void AddExtraTime(int secs);
  void indicatemoves();
  void indicateTime();

  // ---- collection ----
  void collectChar();
  void collectMerge();
  // The treasure exits of the bottom row and the columns treasures enter at (a treasure level's start).
  void TreasurePell2Board();
  // Every checkSpeed until the level ends: a treasure standing on an exit leaves and flies to its icon.
  engine::Routine collectTreasure();
  void collectTreasureIncrement() { treasuresCollected += 1; }
  // Routines run on the board manager.
  engine::Routine collectClimbingChar(GamePiece* gp);
  engine::Routine collectPanel(BoardPanel* bp, engine::Vector3 pos, engine::Vector3 localScale,
                               engine::Transform* parent);
  // Finds the hidden candies whose cells lost their covers, counts them down and sends each to its icon (a
  // word's letter to the slot of its first place in the word); the icon leaves at zero.
  void CheckHiddenCandies();
  // The found candy itself flies: it bounces up on the HUD, turns, and shrinks into its icon (a letter stays
  // in its slot).
  engine::Routine collectHiddenCandy(engine::GameObject* candy, engine::Vector3 pos, engine::Vector3 localScale,
                                     engine::Transform* parent, bool isTwoBlocks);

  // ---- displays ----
  void pieceBackTransImgAnim(float timeValue, float fadeToValue);
  void animateShuffleBox();
  // After waitTime: with a picture, the box shows it and hides half a second later; without, the full box.
  engine::Routine changeShuffleBoxTexture(float waitTime, std::optional<std::string> shuffleImg);

  // ---- the end of the level (EndOfLevel) ----
  using Result = EndOfLevel::Result;
  engine::Routine gameOver(bool isOverd, float aa) { return end_.gameOver(isOverd, aa); }
  void checkGameOver() { end_.checkGameOver(); }
  // A hazard fails the level: the first one claims the level's end and runs the fail sequence on the board
  // manager after `wait` seconds; true for that one only.
  bool failLevel(float wait);
  void CallGameOver() { end_.CallGameOver(); }
  engine::Routine showMovesDistributeEffect(float waitTime) { return end_.showMovesDistributeEffect(waitTime); }
  bool convertTime() { return end_.convertTime(); }
  bool convertMoves() { return end_.convertMoves(); }
  engine::Routine randomSpecialABoard() { return end_.randomSpecialABoard(); }
  Board* getRandomBoard() { return end_.getRandomBoard(); }
  bool hasRemainingSpecials() { return end_.hasRemainingSpecials(); }
  void popASpecialPiece() { end_.popASpecialPiece(); }
  int conversionsPending() const { return end_.conversionsPending(); }
  static void resetEndOfLevelStatics() { EndOfLevel::resetEndOfLevelStatics(); }
  static constexpr int kRandomCellDraws = EndOfLevel::kRandomCellDraws;
  static inline engine::Ref<WinningConditions>& levelEnding = EndOfLevel::levelEnding;
  static inline Result& lastResult = EndOfLevel::lastResult;
  static inline int& prevX = EndOfLevel::prevX;
  static inline int& prevY = EndOfLevel::prevY;
  bool& specialTheLeftovers = end_.specialTheLeftovers;
  float& secondsPerSpecial = end_.secondsPerSpecial;
  int& movesPerSpecial = end_.movesPerSpecial;
  bool& popSpecialsBeforeEnd = end_.popSpecialsBeforeEnd;
  std::string& splPieceConvertObj = end_.splPieceConvertObj;
  float& remainingTime = end_.remainingTime;
  int& PossX = end_.PossX;
  int& PossY = end_.PossY;
  int& PCountt = end_.PCountt;

  // ---- out of moves and continue (ContinueOffer) ----
  engine::Routine PopUpCheck() { return offer_.PopUpCheck(); }
  void Continue(bool fromNoMoves) { offer_.Continue(fromNoMoves); }
  void GAMECONTINUE() { offer_.GAMECONTINUE(); }
  void TIME_GAMECONTINUE() { offer_.TIME_GAMECONTINUE(); }
  void GAMEOVER(int movesGotSkip) { offer_.GAMEOVER(movesGotSkip); }
  static inline bool& isoutofMovesAndTime = ContinueOffer::isoutofMovesAndTime;

  // ---- the level cover (LoadingCover) ----
  void ShowLoading() { cover_.ShowLoading(); }
  void ShowLoadingBG(float waitTime, const std::string& sceneName) { cover_.ShowLoadingBG(waitTime, sceneName); }
  void FillAmountValue(float currentVal) { cover_.FillAmountValue(currentVal); }
  void playBG() { LoadingCover::playBG(); }
  void openCover(float delay) { cover_.openCover(delay); }
  static constexpr float kCoverSize = LoadingCover::kCoverSize;
  engine::Ref<engine::Image>& LoadingBG = cover_.LoadingBG;
  engine::Ref<engine::GameObject>& LoadingBar = cover_.LoadingBar;
  engine::Ref<engine::GameObject>& loadingImage = cover_.loadingImage;
  engine::Ref<engine::GameObject>& LoadingPanel = cover_.LoadingPanel;

  // ---- the goal HUD (HudGoalBoards) ----
  void setUpTypes() { hudBoards_.setUpTypes(); }
  void ShowUIElements() { hudBoards_.ShowUIElements(); }
  void ShowMultiBoardUIElements() { hudBoards_.ShowMultiBoardUIElements(); }
  void HideUI() { hudBoards_.HideUI(); }
  void HideMultiBrdUI() { hudBoards_.HideMultiBrdUI(); }
  void ChangeBGSprite() { hudBoards_.ChangeBGSprite(); }
  static engine::Vector3 goalBoardPosition(int count, int board) {
    return HudGoalBoards::goalBoardPosition(count, board);
  }
  static constexpr size_t kMaxGoalSlots = HudGoalBoards::kMaxGoalSlots;
  static constexpr const char* kHudSortingLayer = HudGoalBoards::kHudSortingLayer;
  static constexpr int kHudIconOrder = HudGoalBoards::kHudIconOrder;
  static constexpr int kHintIconOrder = HudGoalBoards::kHintIconOrder;
  void setGoalSlotMaker(GoalSlots::Maker maker) { hudBoards_.setGoalSlotMaker(std::move(maker)); }
  const GoalSlot& goalSlot(int number) const { return hudBoards_.goalSlot(number); }
  const std::vector<GoalSlot>& goalSlotsMade() const { return hudBoards_.goalSlotsMade(); }
  GoalSlots* goalSlots() const { return hudBoards_.goalSlots(); }
  engine::Ref<engine::GameObject>& placeholderPanel = hudBoards_.placeholderPanel;
  engine::Ref<engine::TextMesh>& textHolder = hudBoards_.textHolder;
  engine::Ref<engine::TextMesh>& textHolder2 = hudBoards_.textHolder2;
  engine::Ref<engine::TextMesh>& textHolder3 = hudBoards_.textHolder3;
  std::string& targetScoreStrip = hudBoards_.targetScoreStrip;
  std::vector<std::string>& targetObjList = hudBoards_.targetObjList;
  std::vector<std::string>& PowerupTargetsPrefabs = hudBoards_.PowerupTargetsPrefabs;
  engine::Ref<engine::GameObject>& wordObjBoard = hudBoards_.wordObjBoard;
  engine::Ref<engine::GameObject>& PowerupMergePlaceHolder = hudBoards_.PowerupMergePlaceHolder;
  std::vector<engine::Ref<engine::GameObject>>& PowerupMergeTargetBoards = hudBoards_.PowerupMergeTargetBoards;
  engine::Ref<engine::GameObject>& AllBoosters = hudBoards_.AllBoosters;
  engine::Ref<engine::GameObject>& MovesPanel = hudBoards_.MovesPanel;
  engine::Ref<engine::GameObject>& ScorePanel = hudBoards_.ScorePanel;
  engine::Ref<engine::GameObject>& InGameChar = hudBoards_.InGameChar;
  engine::Ref<engine::GameObject>& FeedingCharacter = hudBoards_.FeedingCharacter;
  engine::Ref<engine::GameObject>& BGPlayArea = hudBoards_.BGPlayArea;
  std::vector<std::string>& BGSprites = hudBoards_.BGSprites;
  std::vector<int>& collectObjList = hudBoards_.collectObjList;
  std::vector<engine::Ref<engine::GameObject>>& TargetPowerupRef = hudBoards_.TargetPowerupRef;
  std::vector<engine::Ref<engine::GameObject>>& TreasureRef = hudBoards_.TreasureRef;
  engine::Vector3& treasurepos = hudBoards_.treasurepos;
  bool& showMainChar = hudBoards_.showMainChar;
  int& slotCount = hudBoards_.slotCount;

  // ---- the goal hint (GoalHintPopup) ----
  void findTotalTargets() { hint_.findTotalTargets(); }
  void ShowHintTarget() { hint_.ShowHintTarget(); }
  void setTargetPosition(engine::GameObject* icon, engine::GameObject* number, int count) const {
    hint_.setTargetPosition(icon, number, count);
  }
  engine::Routine hidehintTarget() { return hint_.hidehintTarget(); }
  bool hintOpen() const { return hint_.hintOpen(); }
  void closeHintNow(bool startPlay) { hint_.closeHintNow(startPlay); }
  static std::string helpIdsFor(int showhelp, bool& needBG) { return GoalHintPopup::helpIdsFor(showhelp, needBG); }
  std::string hintSentence(bool collect) const { return hint_.hintSentence(collect); }
  static inline std::function<void(const std::string&, bool)>& startHelp = GoalHintPopup::startHelp;
  engine::Ref<engine::GameObject>& TargetHintParent = hint_.TargetHintParent;
  engine::Ref<engine::GameObject>& HintTargetHolder = hint_.HintTargetHolder;
  engine::Ref<engine::GameObject>& helpManagerObj = hint_.helpManagerObj;
  engine::Ref<engine::TextMesh>& CollectAllText = hint_.CollectAllText;
  std::vector<engine::Ref<engine::TextMesh>>& hintTargetPowerupText = hint_.hintTargetPowerupText;
  std::vector<engine::Ref<engine::TextMesh>>& colorPanelTargetTxt = hint_.colorPanelTargetTxt;
  engine::Ref<engine::TextMesh>& collectTargetTxt = hint_.collectTargetTxt;
  engine::Ref<engine::GameObject>& img = hint_.img;
  int& totalTargets = hint_.totalTargets;

 private:
  friend class ContinueOffer;
  friend class EndOfLevel;
  friend class GoalHintPopup;
  friend class HudGoalBoards;
  friend class LoadingCover;

  // ---- the board, as the goal checks and the end of the level see it ----
  // The board's settled state, as the end of the level waits for it.
  static bool boardSettled();
  static bool timerBombStopped();
  GameManager* manager() const;

  // ---- goal check loop ----
  // The goal checks of one tick, in their order (steps 2 to 9 of the loop).
  void runChecks();
  // The level is won (true), or the limits are looked at, on a settled board.
  void decideOnSettledBoard();
  void setCounter(const std::string& value, const char* labelKey);
  // The counter pulses while few moves or seconds are left; stopped, it is back at scale 1.
  void startWarningPulse();
  void stopWarningPulse();
  // Moves a met goal's icon out of view once; back is false for the first move.
  void iconLeaves(engine::GameObject* icon, float height, float time, bool world);
  engine::RoutineHandle timer_;
  engine::RoutineHandle check_;

  // ---- collection and displays ----
  // No cell over the candy still has a covering panel.
  bool candyUncovered(const std::vector<CellPos>& cells) const;
  void hideShuffleBox();

  // ---- collaborators ----
  HudGoalBoards hudBoards_{*this};
  GoalHintPopup hint_{*this};
  LoadingCover cover_{*this};
  EndOfLevel end_{*this};
  ContinueOffer offer_{*this};
};
