#pragma once
// The board manager of one board: the settings the scene gives it, the grid of cells, the kinds tables,
// the board state and the statics of the level being played. It builds the grid when the board object is
// made (awake), starts it before the first frame (start), and runs the gravity and match-check loops once
// the goal checker asks for them (BoardCheckStart).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardCodes.h"
#include "board/BoardEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "kinds/PanelDefinition.h"
#include "kinds/PieceDefinition.h"
#include "shell/services/GameFlags.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
}  // namespace engine
class AudioPlayer;
class Board;
class CustomAnimations;
class GamePiece;
class PieceTracker;

class GameManager : public engine::Component {
 public:
  GameManager();
  // The grid belongs to one board object; a copy of the object starts without one.
  GameManager(const GameManager&) = delete;

  // ---- settings (scene) ----
  BoardType boardType = BoardType::Square;
  bool usingPools = false;
  int boardWidth = 4;
  int boardHeight = 4;
  float size = 4;
  float spacingPercentage = 0;
  float paddingPercentage = 20;
  float boxPadding = 0.8f;
  bool showCorners = false;
  bool showGrid = false;
  bool showPaddedTile = false;
  bool showToolTips = false;
  int NumOfActiveType = 3;
  bool eliminatePreStartMatch = false;
  bool moveOnlyAfterSettle = false;
  bool movingResetsCombo = true;
  NewPieceMethod newPieceMode = NewPieceMethod::FallByGravity;
  float appearModeDelay = 0.6f;
  float appearModeSpeed = 0.8f;
  bool delayedGravity = true;
  float gravityDelayTime = 0.3f;
  float gravityDropSpeed = 0.25f;
  float gravityDelayTimeDummy = 0;
  bool acceleratedVelocity = true;
  bool pieceDropExtraEffect = true;
  Gravity currentGravity = Gravity::DOWN;
  engine::Vector3 gravityVector;
  std::vector<BoardDirection> bd;
  float matchCheckSpeed = 0.2f;
  float gameUpdateSpeed = 0.2f;
  float gravityUpdateSpeed = 0.2f;
  float noMoreMoveResetTime = 2;
  float suggestionTimer = 5;
  float gemSwitchSpeed = 0.2f;
  engine::Ref<engine::GameObject> pieceManager;
  engine::Ref<engine::GameObject> panelManager;

  // ---- state ----
  std::vector<engine::Ref<PieceDefinition>> pieceTypes;
  std::vector<engine::Ref<PanelDefinition>> panelTypes;
  int panelCount = 0;
  // The grid, indexed [x][y]; y = 0 is the bottom row.
  std::vector<std::vector<std::shared_ptr<Board>>> board;
  int currentCombo = 0;
  int maxCombo = 0;
  std::vector<int> matchCount = std::vector<int>(12, 0);
  std::vector<int> matchPowerupCount = std::vector<int>(12, 0);
  bool checkedPossibleMove = false;
  bool isCheckingPossibleMoves = false;
  std::vector<engine::Ref<engine::GameObject>> suggestedPieces;
  std::vector<std::weak_ptr<Board>> suggestedBoards;
  engine::Vector3 pieceOriginalSize;
  bool canMove = true;
  engine::Ref<AudioPlayer> audioScript;
  engine::Ref<CustomAnimations> animScript;
  GameState gameState = GameState::GameActive;
  // The rings of parked copies that fly to the goal icons (plain pieces) and off the board (the climbing
  // character). A slot's copy is made the first time it is asked for (plainCopy, climbingCopy): many levels
  // fly few of them, or none. Null when the board lacks the kind or the slot is off the ring.
  static constexpr size_t kSpareCopies = 20;
  using SpareRing = std::array<engine::Ref<engine::GameObject>, kSpareCopies>;
  SpareRing _dummypieces;
  SpareRing _dummyClimbingpieces;
  engine::GameObject* plainCopy(size_t slot);
  engine::GameObject* climbingCopy(size_t slot);
  std::vector<std::string> _dummyTreasureList;
  int _DummyCount = 0;
  engine::Ref<engine::GameObject> transparentBg;
  engine::Ref<engine::GameObject> selecetedcandyobj;
  std::vector<std::vector<int>> BombTimer;
  engine::Ref<engine::GameObject> FoxThings;
  engine::Ref<engine::GameObject> Fox;
  engine::Ref<engine::GameObject> Fox_health;
  engine::Ref<engine::GameObject> FoxHealthProgress;
  engine::Ref<engine::TextMesh> Fox_txt_health;
  int FoxHealth = 0;
  std::vector<std::weak_ptr<Board>> telePortBoardAList;
  std::vector<std::weak_ptr<Board>> telePortBoardBList;
  std::vector<engine::Ref<engine::GameObject>> FindingCandies;
  engine::Ref<engine::Camera> GamePlayCam;
  engine::Ref<engine::Camera> targetsCam;
  int tempX = 0;
  int tempY = 0;
  int noOfShufflePieces = 0;
  float delayTime = 0.3f;
  float timeValidateMatch = 0.25f;
  float timeDelayToEnableMatch = 0.1f;
  int posY = 0;
  // The board's four code lists (panel, strength, piece, colour), shared with the level-start popup.
  SharedBoardCodes elementsAndGlass;
  int randompiece = 0;
  int rp2 = 0;
  int rp3 = 0;

  // ---- statics of the level ----
  static inline engine::Ref<GameManager> mee;
  static inline bool& gamePaused = GameFlags::gamePaused;
  static inline float score = 0;
  static inline long scoreToShow = 0;
  static inline int moves = 0;
  static inline int MinWidth = 0;
  static inline int MaxWidth = 0;
  static inline int MinHeight = 0;
  static inline int MaxHeight = 0;
  static inline bool starOne = true;
  static inline bool starTwo = true;
  static inline bool starThree = true;
  static inline bool PlayerMadeAMoveCheck = false;
  static constexpr float DELAY_WITH_POWER = 0.2f;

  // ---- creation and start ----
  void awake() override;  // the creation step
  void start() override;  // the start step
  void PreGameBoosters();
  void setAllXMLValues();
  std::vector<int> pushToAry(const std::vector<int>& tempary);
  void initializeGame();
  void preGameSetup();

  // ---- loops ----
  // Starts the two loops after the wait; a later call restarts them (the running pair stops first).
  engine::Routine BoardCheckStart(float waitTime);
  bool boardCheckStarted = false;  // some start was asked for: play has begun on this board
  engine::Routine updater();
  engine::Routine boardCheckLooper();
  void StartBCheckLooper();
  void checkTheboard();
  engine::Routine makeShuffleFalse(float waitTime);

  // ---- small operations ----
  void playerMadeAMove();
  void MakeitActive(int xPos, int yPos);
  engine::Routine activobj(int xx, int yy);
  engine::Routine MakeBoardActive(float waitTime, std::weak_ptr<Board> b);
  void EndTweeen(engine::GameObject* obj);
  void DeactivateObj(engine::GameObject* obj);
  void callToNextInstruction();
  void helpCompletedEvent() {}
  void GotoIdle() {}
  void notifyBoardHasChanged();
  // Replaces the panel of cell [x, y] by a new one of kind panelNo (its piece goes, without score); inTarget
  // counts a new chocolate in the goal, else the kind is marked just created.
  void CreatePanelDynamic(int x, int y, int panelNo, int strength, bool inTarget);
  void CreatePanelDynamic(Board& b, int panelNo, int strength);
  // A plain cell with an ordinary piece may be turned into another panel.
  bool CanCovertToPanel(int x, int y) const;

  // ---- one pass of each loop ----
  void gravityCheck();
  void dropPieces(int x, int y);
  void detectPossibleMoves();
  void removeOverlap();
  // The tracker's visual is not its cell's piece, which holds another.
  bool overlapping(const PieceTracker& tracker) const;
  void boardChecker();

  // ---- matches and score ----
  // The kind decides about the root; the other cells of the runs are cleared here, at once or after
  // timeValidateMatch (runs of four and more, and crossing runs, while the board plays).
  bool validateMatch(int checkNum, int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl, BoardList& tlbr);
  void increaseCombo();
  // num is base points; the score grows by ten times as much.
  void increaseScore(int num, int x, int y);
  void increaseScore(int num, std::array<int, 2> arrayRef);
  // The star fractions of the score bar.
  static constexpr std::array<float, 3> kStarFractions{0.29f, 0.62f, 1.0f};

  // ---- timed destruction ----
  void destroyInTime(std::array<int, 2> arrayRef, float delay, int mScore);
  void destroyInTime(int x, int y, float delay, int mScore);
  void destroyInTime(GamePiece* gp, float delay, int mScore);
  void destroyInTime(Board* cell, float delay, int mScore, bool waitToDestroy);
  void destroyInTime2(std::array<int, 2> arrayRef, float delay, int mScore);
  void destroyInTime2(Board* cell, float delay, int mScore);
  void destroyInTimeMarked(std::array<int, 2> arrayRef, float delay, int mScore);
  void destroyInTimeMarked(int x, int y, float delay, int mScore);
  void destroyInTimeMarked(GamePiece* gp, float delay, int mScore);
  void destroyInTimeMarked(Board* cell, float delay, int mScore);
  // Holds the cell against refill for 0.2 s.
  void DestroyBoard(std::array<int, 2> arrayRef);
  // Removes a colour bomb 1.3 s later.
  void DestroyItPell(std::shared_ptr<GamePiece> pcc);
  void lockJustCreated(int x, int y, float time);
  void mergePieces(std::array<int, 2> arrayRef1, std::array<int, 2> arrayRef2, bool both);
  void mergePieces(int posX1, int posY1, int posX2, int posY2, bool both);
  // Splashes the neighbours of a cell with the colour of its piece.
  void splashFromHere(std::array<int, 2> arrayRef);
  void splashFromHere(int x, int y);

  // ---- gravity and refill ----
  engine::Routine movePieces(int x, int y);
  engine::Routine appearModePieces(int x, int y);
  engine::Routine animateMove(int x, int y);
  engine::Routine spawnNew(int x, int y, engine::Vector3 spawnPoint);
  // Cells beyond [x, y] in the gravity direction that still need a piece not already on its way.
  int countBlockedUnfilled(int x, int y, bool ignoreTotalCount);
  int countUnfilled(int x, int y, bool ignoreTotalCount, Board* boardA);
  bool checkAllfilled(int x, int y);
  int emptyBoxesBeyond(int x, int y);

  // ---- swaps ----
  void draggedFromHere(std::array<int, 2> pos, std::array<int, 2> partner);
  engine::Routine switchPositions(int posX1, int posY1, int posX2, int posY2);
  engine::Routine revertMove(int posX1, int posY1, int posX2, int posY2);
  // Would a piece of colour mType arriving at [xPos, yPos] by moving in dir complete a line of three?
  bool checkThisPosition(int xPos, int yPos, int mType, Check dir);
  bool checkThisPosition(Board* cell, int type, Check dir);
  // Would swapping origin with its neighbour cell fire a combination of special pieces?
  bool specialToPosition(Board* cell, Board* origin);
  void commonCodeForPowerUps();

  // ---- possible moves, hint and shuffle ----
  bool checkNeighbourMatch(Board* temp, int type);
  // Some cell of the board can make a move.
  bool hasPossibleMove();
  engine::Routine suggestPiece();
  void suggestPieceScaler(float val, engine::GameObject* go);
  engine::Routine resetBoard();
  // Most colour draws one shuffle tries before it gives up looking for a move.
  static constexpr int kMaxShuffleDraws = 50;
  // The last shuffle found no colours with a move; no new shuffle until the board changes.
  bool shuffleGaveUp = false;

  // ---- layout helpers ----
  // A random colour slot of the plain piece kind.
  int ranType();
  // First re-roll pass of the starting layout at one cell.
  bool findPrematches(int x, int y);

  // ---- geometry ----
  // The cell at a grid position, or null outside the grid.
  Board* iBoard(std::array<int, 2> arrayRef) const;
  Board* iBoard(int x, int y) const;
  // A cell's centre in the board object's local space.
  engine::Vector3 cellLocalPosition(int x, int y) const;
  engine::Vector3 getBoardPosition(std::array<int, 2> boardPosition) const;
  engine::Vector3 getBoardPosition(int x, int y) const;
  static std::array<int, 2> hexUnsquiggleArray(std::array<int, 2> array);
  static engine::Vector3 hexGetCalcVector(std::array<int, 2> array);
  int boardRadiusDistance(const Board& boardA, const Board& boardB) const;
  int boardRadiusDistance(std::array<int, 2> bPosA, std::array<int, 2> bPosB) const;
  BoardList getBoardsFromDistance(const Board& point, int dist) const;
  BoardList getBoardsFromDistance(std::array<int, 2> point, int dist) const;
  BoardList getBoardsFromDistance(const Board& point, int distMin, int distMax) const;
  BoardList getBoardsFromDistance(std::array<int, 2> point, int distMin, int distMax) const;

  // The kind at a position of the tables, or null.
  PieceDefinition* pieceType(int index) const;
  PanelDefinition* panelType(int index) const;
  // Every cell, x-major. A template, so the per-cell call is inlined rather than made through a function
  // object (it runs over the board several times a tick).
  template <class F>
  void forEachCell(F&& fn) const {
    for (const auto& column : board)
      for (const auto& cell : column)
        if (cell) fn(*cell);
  }

  // Back to the state of a fresh run (tests).
  static void resetStatics();

 private:
  // boardChecker's list of cells with their positions, kept so a check allocates nothing.
  struct CheckedCell {
    Board* cell;
    int x, y;
  };
  std::vector<CheckedCell> checkedCells_;
  // A pre-level booster's cell: the first free plain cell at or after the threshold.
  bool placeBooster(std::vector<int>& panels, std::vector<int>& pieces, int pieceCode);
  int drawBoosterThreshold(int cells) const;
  void makeSpareVisuals();
  std::array<bool, kSpareCopies> plainCopyMade_{};
  std::array<bool, kSpareCopies> climbingCopyMade_{};
  engine::GameObject* spareCopy(SpareRing& ring, std::array<bool, kSpareCopies>& made, size_t slot, int kindCode,
                                float parkedY, bool still);
  std::vector<engine::Ref<PieceDefinition>> kindsOf(engine::GameObject* holder) const;
  std::vector<engine::Ref<PanelDefinition>> panelKindsOf(engine::GameObject* holder) const;
  Board* beyond(const Board& cell) const;
  Board* beyond(const Board& cell, Gravity gravity) const;
  // A falling step into a target: its source (none on the entry edge), the directions [side 1, side 2, fall]
  // and the offset a new piece falls in from.
  struct FallStep {
    Board* source = nullptr;
    std::vector<BoardDirection> directions;
    engine::Vector3 offset;
  };
  FallStep gravitySource(Board& target) const;
  // The landslide search for another source beside the directions' sides; may move the target along the
  // fall direction.
  Board* landslideSource(Board* source, const std::vector<BoardDirection>& directions, Board*& target) const;
  bool qualifiesAsSource(Board* cell) const;
  // The kind (and its skin) a new piece on [x, y] takes.
  PieceDefinition* spawnKind(int x, int y, int& skin);
  engine::Routine destroyInTimeRoutine(std::weak_ptr<Board> cell, float delay, int m, bool waitToDestroy);
  engine::Routine destroyInTimeRoutine2(std::weak_ptr<Board> cell, float delay, int m);
  engine::Routine destroyInTimeMarkedRoutine(int x, int y, float delay, int m);
  engine::Routine holdCell(std::weak_ptr<Board> cell, float time);
  engine::Routine destPell(std::weak_ptr<GamePiece> pcc);
  engine::Routine lockJustCreatedRoutine(int x, int y, float time);
  engine::Routine mergePiecesRoutine(int posX1, int posY1, int posX2, int posY2, bool both);
  void timedDestroyStep(Board& cell, int m);
  // Counts a run of colour mType outward from cell along d.
  int runFrom(Board& cell, BoardDirection d, int mType) const;
  void exchangePieces(Board& a, Board& b);
  bool combinePair(Board& a, Board& b, bool execute);
  void endFreeSwap();
  // Plain normal pieces the shuffle re-colours.
  bool qualifiesForShuffle(const Board& cell) const;
  // New colours for the qualifying cells, drawn until the board has a move (at most kMaxShuffleDraws).
  std::vector<int> drawShuffleColours(const std::vector<Board*>& cells);
};
