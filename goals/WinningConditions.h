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
class Image;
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
  // next board of a multi-board level). Start it as a routine on this component. Once a level is ending,
  // further calls (another losing piece, the out-of-moves close) do nothing.
  engine::Routine gameOver(bool isOverd, float aa);
  // Entries without callers in the game: on a settled board, ends the level as won when every goal is
  // met, else as lost; and ends it as won.
  void checkGameOver();
  void CallGameOver();
  // Template of the conversion effect that flies onto each converted cell (registered by the scene).
  std::string splPieceConvertObj = "SplPieceConvertObj";
  // The goal checker whose sequence is ending the level: the level's one latch. It reads null again
  // when that board goes (a new scene), so every level ends once.
  static inline engine::Ref<WinningConditions> levelEnding;
  // Draws of a random cell before getRandomBoard scans the grid in order.
  static constexpr int kRandomCellDraws = 64;
  // Steps of the sequence, public for the tests.
  // The banner after waitTime, as a routine of this goal checker.
  engine::Routine showMovesDistributeEffect(float waitTime);
  // One leftover second batch (or move) becomes a special: false when none is left.
  bool convertTime();
  bool convertMoves();
  // Turns a random plain piece into a line or bomb special 0.75 s after its effect starts.
  engine::Routine randomSpecialABoard();
  // A filled cell with a plain piece: random draws, then the first in cell order; null when none.
  Board* getRandomBoard();
  bool hasRemainingSpecials();
  // Fires the first special in cell order (a colour bomb popped last waits out its removal).
  void popASpecialPiece();
  // Conversions started and not yet done.
  int conversionsPending() const { return conversionsPending_; }
  static void resetEndOfLevelStatics();

 private:
  // The cell of the first special in cell order (x, then y from the bottom), or null.
  Board* firstSpecial() const;
  engine::Routine leftoverBonus();
  // The time bonus (moves false) or the moves bonus (moves true).
  engine::Routine bonus(bool moves);
  // Fires the specials of a full batch once its conversions have landed; pause is the extra wait after
  // each pop.
  engine::Routine fireBatch(float pause);
  // Pops every special now on the board, one per gameUpdateSpeed.
  engine::Routine popAll();
  engine::Routine finalPops();
  // The board will settle again: it looks at itself once more.
  void unsettle();
  void celebrate();
  void writeCounter(const std::string& value);
  bool handOver(bool isOverd);
  void unlockAndSave();
  int conversionsPending_ = 0;

 public:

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
  // Started by ShowLoadingBG: after waitTime begins loading the scene and hands the load to the progress
  // bar. A scene the game does not have is not left: the cover opens again over the level.
  engine::Routine loadNextScene(float waitTime, std::string sceneName);
  // Each value of the cover's size tweens; at 0 or less the cover is gone and the loading screen hides.
  void FillAmountValue(float currentVal);
  // Starts the level music (called by name 1.5 s into the opening).
  void playBG();
  // The cover shrinks from its full size to nothing in 0.5 s after delay; the emblem on it goes 0.2 s later.
  void openCover(float delay);
  // Full size of the cover's width and height.
  static constexpr float kCoverSize = 1050;
  // Scene objects: the cover (a UI image), the emblem on it, the loading screen around it and its bar.
  engine::Ref<engine::Image> LoadingBG;
  engine::Ref<engine::GameObject> LoadingBar;
  engine::Ref<engine::GameObject> loadingImage;
  engine::Ref<engine::GameObject> LoadingPanel;
  // The running size tween of the cover, so a new one replaces it.
  int64_t coverTween = 0;

  // ---- HUD goal boards and the goal hint (HudGoalBoards.cpp, GoalHintPopup.cpp) ----
  // The most goal slots a level can ask for: the score, twelve power-ups, six colours, six colour blockers
  // and one each for hidden candies, rocks, locks, frost, chocolate, bears, shaded panels, treasure, merges
  // and the climbing character.
  static constexpr size_t kMaxGoalSlots = 34;
  // Per slot (scene objects): the goal board the layout moves (it carries a targetAnim), its backing strip
  // (the first child holds most icons) and the holder of its counter.
  std::vector<engine::Ref<engine::GameObject>> CollectObjBoards =
      std::vector<engine::Ref<engine::GameObject>>(kMaxGoalSlots);
  std::vector<engine::Ref<engine::GameObject>> collectBoardBackStrips =
      std::vector<engine::Ref<engine::GameObject>>(kMaxGoalSlots);
  std::vector<engine::Ref<engine::GameObject>> TextHolders = std::vector<engine::Ref<engine::GameObject>>(kMaxGoalSlots);
  // Icons are made here first; without it the level gets no slot.
  engine::Ref<engine::GameObject> placeholderPanel;
  // Text templates (hidden scene texts that are copied): HUD counters, popup numbers, the score target.
  engine::Ref<engine::TextMesh> textHolder;
  engine::Ref<engine::TextMesh> textHolder2;
  engine::Ref<engine::TextMesh> textHolder3;
  // Strip picture of the score slot and of power-up slots 4 and above.
  std::string targetScoreStrip;
  // Templates: the goal character of each colour (a targetCharAnim in its children), the icon of each
  // power-up kind.
  std::vector<std::string> targetObjList;
  std::vector<std::string> PowerupTargetsPrefabs;
  // The row of a word level's letters; the place holder that moves when the level has no slot and the
  // boards hidden when the slots are built.
  engine::Ref<engine::GameObject> wordObjBoard;
  engine::Ref<engine::GameObject> PowerupMergePlaceHolder;
  std::vector<engine::Ref<engine::GameObject>> PowerupMergeTargetBoards;
  // The HUD panels beside the goal panel CollectGamePael, the in-level character and the rescue character.
  engine::Ref<engine::GameObject> AllBoosters;
  engine::Ref<engine::GameObject> MovesPanel;
  engine::Ref<engine::GameObject> ScorePanel;
  engine::Ref<engine::GameObject> InGameChar;
  engine::Ref<engine::GameObject> FeedingCharacter;
  // The play area's background (its sprite renderer shows entry BGIndex of BGSprites).
  engine::Ref<engine::GameObject> BGPlayArea;
  std::vector<std::string> BGSprites;
  // Built by setUpTypes: the slot numbers of the colour goals in colour order, the power-up and treasure
  // icons collected pieces fly to, the treasure icon's world position, and whether the character shows.
  std::vector<int> collectObjList;
  std::vector<engine::Ref<engine::GameObject>> TargetPowerupRef;
  std::vector<engine::Ref<engine::GameObject>> TreasureRef;
  engine::Vector3 treasurepos;
  bool showMainChar = false;
  int slotCount = 0;

  // The goal hint (scene objects): the swinging popup, the row holder of its entries, the help manager's
  // object shown before a help, and the sentence template.
  engine::Ref<engine::GameObject> TargetHintParent;
  engine::Ref<engine::GameObject> HintTargetHolder;
  engine::Ref<engine::GameObject> helpManagerObj;
  engine::Ref<engine::TextMesh> CollectAllText;
  std::vector<engine::Ref<engine::TextMesh>> hintTargetPowerupText = std::vector<engine::Ref<engine::TextMesh>>(15);
  std::vector<engine::Ref<engine::TextMesh>> colorPanelTargetTxt = std::vector<engine::Ref<engine::TextMesh>>(9);
  engine::Ref<engine::TextMesh> collectTargetTxt;
  // The icon made last.
  engine::Ref<engine::GameObject> img;
  // Entries of the popup; it places the second row.
  int totalTargets = 0;
  // The help manager's entry: help ids joined by '#' and whether it wants its background. Unset, no help
  // runs and the level starts when the popup closes.
  static inline std::function<void(const std::string&, bool)> startHelp;

  // Builds the goal slots from the level's goals (the last board made, once per level).
  void setUpTypes();
  // Counts the popup's entries into totalTargets.
  void findTotalTargets();
  // Builds and opens the goal popup, paused, and starts its closing.
  void ShowHintTarget();
  // Entry `count` (from -1): three in the first row, the rest centred in the second.
  void setTargetPosition(engine::GameObject* icon, engine::GameObject* number, int count) const;
  // Closes the popup after 3 s, then runs the level's help or slides the HUD in.
  engine::Routine hidehintTarget();
  // The popup is up (shown and not yet closed).
  bool hintOpen() const;
  // The popup taken down at once (its closing dropped). startPlay: play begins as when it closes without a
  // help (the HUD in, the board in play's loops, the clock); otherwise the level waits, paused, for
  // ShowUIElements.
  void closeHintNow(bool startPlay);
  // The goal hint closed: the HUD slides in, play resumes and the board in play starts its loops.
  void ShowUIElements();
  // The goal panel comes back on the next board of a multi-board level (no board start).
  void ShowMultiBoardUIElements();
  // The HUD panels hidden (when the goal checker is made).
  void HideUI();
  // The goal panel slides away before the next board.
  void HideMultiBrdUI();
  // The play area shows background picture BGIndex (clamped into BGSprites; an empty list changes nothing).
  void ChangeBGSprite();
  // Local position of goal board `board` when the level has `count` slots (1 to 5).
  static engine::Vector3 goalBoardPosition(int count, int board);
  // The help ids a help number asks for, empty for none; needBG is set for the pair that wants it.
  static std::string helpIdsFor(int showhelp, bool& needBG);
  // What the popup says about the score and the limits; collect adds the line about the goals.
  std::string hintSentence(bool collect) const;
  // HUD icons draw on this sorting layer, above the board: slot icons at kHudIconOrder, popup icons at
  // kHintIconOrder (their texts one above).
  static constexpr const char* kHudSortingLayer = "HUD";
  static constexpr int kHudIconOrder = 4;
  static constexpr int kHintIconOrder = 24;

 private:
  // ---- HUD goal boards and the goal hint: helpers (HudGoalBoards.cpp, GoalHintPopup.cpp) ----
  // One slot icon: a template by name or a scene object to copy, its name, whether it goes on drawing
  // layer 5, and its scale (fit > 0: scaled so its larger side measures fit; scale 0: the template's own).
  struct SlotIcon {
    std::string templateName;
    const engine::GameObject* original = nullptr;
    std::string name;
    bool layer5 = true;
    float scale = 0;
    float fit = 0;
  };
  // One popup entry: the icon, its number and the named text that keeps it.
  struct HintEntry {
    std::string templateName;
    const engine::GameObject* original = nullptr;
    std::string number;
    engine::Ref<engine::TextMesh>* text = nullptr;
    float scale = 0;
    float fit = 0;
    bool layer5 = true;
    bool collect = true;
    // Written to the log as the entry is made.
    const char* logLine = nullptr;
  };
  std::string panelSkin(int kind) const;
  std::string panelSkinAt(int kind, int skin) const;
  std::string pieceSkin(int kind, int skin) const;
  // The goal checkers of every board of the level (this one among them).
  std::vector<WinningConditions*> levelGoalCheckers();
  bool anyColourGoal();
  // Colour k has a goal somewhere in the level and this board plays that colour.
  bool colourShown(int k);
  static engine::GameObject* copyIcon(const std::string& templateName, const engine::GameObject* original);
  static void onHudLayer(engine::GameObject* icon, bool layer5, int order);
  static void fitIcon(engine::GameObject* icon, float size);
  int nextGoalSlot();
  engine::GameObject* stripChild(int slot) const;
  engine::GameObject* makeSlotIcon(const SlotIcon& icon, engine::GameObject* parent, engine::Vector3 at);
  // A counter under the slot's holder: a copy of textHolder, else the text kept; text null keeps its text.
  engine::Ref<engine::TextMesh> makeCounter(int slot, const engine::Ref<engine::TextMesh>& keep, const std::string* text);
  void placeCounter(int slot, engine::TextMesh* counter, const std::string* text);
  engine::Ref<engine::TextMesh> stripSlot(const SlotIcon& icon, const engine::Ref<engine::TextMesh>& keep,
                                          const std::string* text);
  void addScoreSlot();
  void addPowerupSlots();
  void addColourSlots();
  void addHiddenItemSlots();
  void addPanelSlots();
  void addBearSlot(int bears);
  void addCollectSlots();
  void layOutGoalBoards();
  void clearGoalSlots();
  void slideCharacterIn();
  void slideFoxIn(bool fromMultiBoard);
  void slideHudIn();
  std::vector<HintEntry> hintEntries();
  // Answers the position after the last entry (entries minus one).
  int buildHintEntries();
  void buildHintSentence(int last);
  void swingHintIn();
  void swingHintOut();
  bool helpRuns() const;
  void startPlayAfterHint(bool timer);
  void finishHint();
  // The HUD's scene objects, templates and settings of the scene's board (for a board copy).
  void takeHudValues(const WinningConditions& from);
  // Icons and counters of the last slot build, the icon made last.
  std::vector<engine::Ref<engine::GameObject>> slotMade_;
  engine::Ref<engine::GameObject> lastIcon_;
  // The popup's closing routine and the object that runs it.
  engine::RoutineHandle hintClosing_;
  engine::Ref<engine::Component> hintHost_;
  bool hintShown_ = false;

 public:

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
