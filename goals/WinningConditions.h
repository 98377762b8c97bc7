#pragma once
// The goal checker of a board: one component beside the board manager on each board object. It holds the
// level's goals and their progress, the gates the board asks before it spawns goal and special pieces,
// whether a move may still be made, and the end of the level. The statics are shared by every board of the
// level; the level loader resets and fills the level-wide ones.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelVO.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

class Board;
class GamePiece;
class BoardPanel;
class GameManager;
class targetCharAnim;

// A cell position on the grid: x then y.
using CellPos = std::array<int, 2>;

class WinningConditions : public engine::Component {
 public:
  WinningConditions();

  // ---- goal fields (the board manager writes them from the level record when the board is made) ----
  float checkSpeed = 0.25f;
  // At a win, leftover moves or seconds become specials: one per movesPerSpecial or secondsPerSpecial.
  bool specialTheLeftovers = true;
  float secondsPerSpecial = 5;
  int movesPerSpecial = 1;
  bool popSpecialsBeforeEnd = true;
  bool isTimerGame = false;
  float TimeGiven = 120;
  bool isScoreGame = false;
  int scoreToReach = 0;
  bool isMaxMovesGame = false;
  bool isClearShadedGame = false;
  bool isGetTypesGame = false;
  std::vector<int> numToGet = std::vector<int>(12, 0);
  bool isGetPowerUpTypesGame = false;
  std::vector<int> numOfPowerupToGet = std::vector<int>(12, 0);
  bool boostertypesdone = false;
  bool isTreasureGame = false;
  int numOfTreasures = 3;
  int maxOnScreen = 2;
  // Treasure spawn chance in per cent (1 to 100).
  int chanceToSpawn = 10;
  // Climbing-character chance in per cent (1 to 100).
  int chanceToSpawnClimbing = 100;
  bool ismergeGame = false;
  int numOfmerges = 3;
  bool isCharGame = false;
  int numOfChar = 3;

  // ---- state of play ----
  // This board's manager, set when the board starts.
  engine::Ref<GameManager> gm;
  bool isGameOver = false;
  // Done flags the check loop sets: limits used up on a settled board, and each goal met (or absent).
  bool btimedone = false;
  bool bscoredone = false;
  bool bmovesdone = false;
  bool bshadeddone = false;
  bool btypesdone = false;
  bool btreasuresdone = false;
  // Which character look the climbing goal shows (0 to 2), drawn when the board starts.
  int charToCome = 0;
  // Leftover time and the popping cell of the end sequence.
  float remainingTime = 0;
  int PossX = 0;
  int PossY = 0;
  int PCountt = 0;
  int targetelements = 0;
  bool IscollectObjectMode = false;
  bool isGirlCharacter = false;
  bool hasColorChange = false;
  // Seconds used so far on a timed level.
  float timeKeeper = 0;
  int charsOnBoard = 0;
  int charsCollected = 0;
  bool callNewCharpiece = false;
  bool CharGamedone = false;
  bool mergegamedone = false;
  // Scene setting: while true, destroyed character pieces do not count.
  bool PellCharEscaped = false;
  int MergesCollected = 0;
  int treasuresSpawned = 0;
  int treasuresCollected = 0;
  std::vector<std::shared_ptr<GamePiece>> CharList;
  std::vector<std::shared_ptr<GamePiece>> treasureList;
  // Columns at whose top a treasure may enter.
  std::vector<int> CanSpawnTreasureColumns;
  // Indexes of hidden candies already uncovered, in the order found.
  std::vector<int> removedHiddenCandies;

  // ---- goal displays (scene objects; only the HUD owner, obj, has them) ----
  engine::Ref<engine::Text> MovesLabel;
  engine::Ref<engine::Text> MovesText;
  engine::Ref<engine::GameObject> MovesNTimepatch;
  // The buy-more button beside the counter, its icon and the clock sprite it shows on timed levels.
  engine::Ref<engine::GameObject> PlusMovesObj;
  engine::Ref<engine::GameObject> MovesTime;
  std::string TimerImage;
  engine::Ref<engine::GameObject> CollectGamePael;
  std::vector<engine::Ref<engine::TextMesh>> desc = std::vector<engine::Ref<engine::TextMesh>>(12);
  std::vector<engine::Ref<engine::TextMesh>> hintTargetText = std::vector<engine::Ref<engine::TextMesh>>(20);
  std::vector<engine::Ref<engine::TextMesh>> powerupTargetCountTxt =
      std::vector<engine::Ref<engine::TextMesh>>(25);
  engine::Ref<engine::TextMesh> targetTxt;
  engine::Ref<engine::TextMesh> treasureText;
  std::vector<engine::Ref<engine::GameObject>> TargetRef;
  std::vector<engine::Ref<engine::GameObject>> ClimbingCharRef;
  std::vector<engine::Ref<engine::GameObject>> RockRef;
  std::vector<engine::Ref<engine::GameObject>> FrostRef;
  std::vector<engine::Ref<engine::GameObject>> ChocolateRef;
  // Index of the bear goal's icon in TargetRef (the key out of frost flies there).
  int KeyTargetRef = 0;
  std::vector<engine::Ref<targetCharAnim>> targetCharAnimList = std::vector<engine::Ref<targetCharAnim>>(6);
  engine::Ref<engine::TextMesh> LockCountText;
  engine::Ref<engine::TextMesh> ShadedPanelText;
  engine::Ref<engine::TextMesh> RockCountText;
  engine::Ref<engine::TextMesh> FrozenCountText;
  engine::Ref<engine::TextMesh> ChocolateCountText;
  engine::Ref<engine::TextMesh> BearCountText;
  engine::Ref<engine::TextMesh> CharText;
  engine::Ref<engine::TextMesh> MergeText;
  std::vector<engine::Ref<engine::TextMesh>> ColorBlockerTexts = std::vector<engine::Ref<engine::TextMesh>>(6);
  // The dimming layer behind the goal hint and the celebration banner.
  engine::Ref<engine::GameObject> TargetTint;
  // The darkening layer behind the pieces.
  engine::Ref<engine::GameObject> pieceBackTransImg;
  // The shuffle box: its frame and its lid.
  engine::Ref<engine::GameObject> shuffleBoxImg;
  engine::Ref<engine::GameObject> shuffleBoxTopImg;
  // The picture of the full box, shown while the pieces are re-rolled.
  std::string shuffleBoxFullImg;

  // ---- statics of the level ----
  static inline engine::Ref<WinningConditions> obj;
  static inline int allowedMoves = 0;
  static inline int TotalLocks = 0;
  static inline int TotalShadedPanels = 0;
  static inline int TotalRocks = 0;
  static inline int TotalFrozons = 0;
  static inline int TotalChocolates = 0;
  static inline std::array<int, 6> TotalColorBlockerCount{};
  static inline int prevX = -1;
  static inline int prevY = -1;
  static inline bool isMultiBoard = false;
  static inline bool Maxlevelplayed = false;
  static inline std::string givenWord;
  static inline std::string trimWord;
  static inline int ConsecutiveFailures = 0;
  static inline int BGIndex = 0;
  // The out-of-moves or out-of-time offer is open.
  static inline bool isoutofMovesAndTime = false;
  // Start delay of the loading cover and of the board intro.
  static inline float delayTimeToStart = 0.5f;
  // Opens the offer to continue when the moves or the time ran out; answers whether it opened. Without
  // one (or when it answers false) the level ends as lost.
  static inline std::function<bool()> openOutOfMovesOffer;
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

  // How the last level ended, until the result popups take over: None, Failed or Completed.
  enum class Result { None, Failed, Completed };
  static inline Result lastResult = Result::None;

  // ---- gates the board asks ----
  bool canSpawnPower(int powerNo);
  bool canSpawnTreasure(int column);
  bool canSpawnClimbing() const { return false; }
  bool canGenerateClimbing() const;
  bool CanMakeMove() const;

  // ---- goal check loop and clock ----
  // The goal checker whose goal logic runs: the board in play's (MultiGameManager), else the newest.
  static WinningConditions* inPlay();
  // The goal checker that owns the HUD counters and icons (obj), else this one.
  WinningConditions* hud();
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
  engine::Routine PopUpCheck();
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

  // ---- end of level (EndOfLevel.cpp) ----
  // The end of the level after aa seconds: isOverd true fails it, false completes it (or moves on to the
  // next board of a multi-board level). Start it as a routine on this component.
  engine::Routine gameOver(bool isOverd, float aa);

  // ---- out of moves and continue (ContinueOffer.cpp) ----
  // Buys 5 moves or 15 seconds and resumes play; fromNoMoves is true from the out-of-moves popup, false
  // from the buy-more button.
  void Continue(bool fromNoMoves);
  // The older out-of-moves and out-of-time pages: continue for coins, or end the level with
  // movesGotSkip moves (or seconds) left.
  void GAMECONTINUE();
  void TIME_GAMECONTINUE();
  void GAMEOVER(int movesGotSkip);

  // ---- level entry and exit covers (LoadingCover.cpp) ----
  // Opens the cover over the board when the board in play starts.
  void ShowLoading();
  // Closes the cover over the screen, then loads sceneName ("LevelSelection" or "InGame") after waitTime.
  void ShowLoadingBG(float waitTime, const std::string& sceneName);

  // ---- HUD goal boards and the goal hint (HudGoalBoards.cpp, GoalHintPopup.cpp) ----
  // The goal hint closed: the board in play starts its loops.
  void ShowUIElements();

  // ---- collection ----
  void collectChar();
  void collectMerge();
  // Routines run on the board manager.
  engine::Routine collectClimbingChar(GamePiece* gp);
  engine::Routine collectPanel(BoardPanel* bp, engine::Vector3 pos, engine::Vector3 localScale,
                               engine::Transform* parent);
  void CheckHiddenCandies();

  // ---- displays ----
  void pieceBackTransImgAnim(float timeValue, float fadeToValue);
  void animateShuffleBox();
  // After waitTime: with a picture, the box shows it and hides half a second later; without, the full box.
  engine::Routine changeShuffleBoxTexture(float waitTime, std::optional<std::string> shuffleImg);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // A board copy made from a template takes the scene settings and HUD references of the scene's board.
  void takeSceneValues(const WinningConditions& from);

  // Back to the state of a fresh run (tests).
  static void resetStatics();

 private:
  // The board's settled state, as the end of the level waits for it.
  static bool boardSettled();
  static bool timerBombStopped();
  // No cell over the candy still has a covering panel.
  bool candyUncovered(const std::vector<CellPos>& cells) const;
  void finishLevel(bool failed);
  void hideShuffleBox();
  GameManager* manager() const;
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
};
