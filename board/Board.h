#pragma once
// One cell of a board's grid: a plain object the board manager makes when it builds the grid and keeps for
// the level. It owns the piece on it and its panel, knows its position and neighbours, and carries the four
// flags with which gravity, matching and destruction coordinate without locks.
#include <array>
#include <memory>
#include <vector>

#include "board/BoardEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "kinds/PieceDefinition.h"

namespace engine {
class GameObject;
}
class BoardPanel;
class GameManager;
class GamePiece;
class HUDPopUp;
class WinningConditions;

class Board : public std::enable_shared_from_this<Board> {
 public:
  Board(GameManager* gameManager, std::array<int, 2> boardPosition, engine::Vector3 pos);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  engine::Vector3 position;
  engine::Vector3 localPos;
  std::shared_ptr<BoardPanel> panel;
  // The cell's floating score label, made the first time it is asked for: play never shows one, so a board
  // is built without them. Null when the scene has no label template.
  HUDPopUp* scoreHUD();
  bool isFalling = false;
  bool isActive = true;
  bool isBeingDelayed = false;
  bool shouldBeEmpty = false;
  bool mustWait = true;
  std::array<int, 2> arrayRef{};
  engine::Ref<GameManager> gm;
  // The eight neighbour links, indexed by BoardDirection (Top to TopRight): empty at the edge. Cells of one
  // grid die together with their board manager.
  std::array<std::weak_ptr<Board>, static_cast<size_t>(BoardDirection::None)> links;
  // The cells the links point to, read while their link has not expired: the board walks its links many
  // times a frame, and a weak pointer's lock costs two atomic updates where the check costs a load.
  std::array<Board*, static_cast<size_t>(BoardDirection::None)> linkCells{};
  // The neighbours splash and chocolate growth use, in link order.
  std::vector<std::weak_ptr<Board>> allNeighbourBoards;
  BoardDirection direction = BoardDirection::None;
  engine::Bounds bounds;
  float foxNumhealth = 99;
  float countDelay = 0;
  engine::Vector3 prevPos;
  float scaleVall = 0;
  int skinNUM = 0;
  engine::Ref<PieceDefinition> pageDEF;
  engine::Vector3 defaultScale{1.694788f, 1.694788f, 1};

  static inline int foxHitCount = 0;
  static inline int setDelaycount = 0;
  // A shuffle runs; both board loops idle meanwhile.
  static inline bool IsShuffling = false;
  static void resetStatics();

  // ---- the piece on the cell ----
  GamePiece* piece() const { return _piece.get(); }
  const std::shared_ptr<GamePiece>& pieceHandle() const { return _piece; }
  // Puts a piece on the cell; the piece's master becomes this cell.
  void setPiece(std::shared_ptr<GamePiece> value);
  // A piece with a kind is on the cell.
  bool isFilled() const;
  // The kind of the piece when filled, else null.
  PieceDefinition* pd() const;
  bool justCreated() const;
  void setJustCreated(bool value);
  static WinningConditions* wc();

  // ---- start and links ----
  void init();
  void initNeighbourReferences();
  // The neighbour link for bd; None gives none.
  Board* boardEnumToReference(BoardDirection bd) const;
  Board* top() const { return boardEnumToReference(BoardDirection::Top); }
  Board* bottom() const { return boardEnumToReference(BoardDirection::Bottom); }
  Board* left() const { return boardEnumToReference(BoardDirection::Left); }
  Board* right() const { return boardEnumToReference(BoardDirection::Right); }
  Board* bottomRight() const { return boardEnumToReference(BoardDirection::BottomRight); }
  Board* bottomLeft() const { return boardEnumToReference(BoardDirection::BottomLeft); }
  Board* topLeft() const { return boardEnumToReference(BoardDirection::TopLeft); }
  Board* topRight() const { return boardEnumToReference(BoardDirection::TopRight); }
  // Follows the link `distance` times (at least once); null when the chain ends first.
  Board* getBoardFromDirection(BoardDirection bd, int distance) const;
  // Every cell along the link, nearest first.
  BoardList getAllBoardInDirection(BoardDirection bd) const;
  BoardList neighbours() const;
  bool IsInActivePlace(int, int) const { return true; }
  bool IsInActivePlace() const { return true; }

  // ---- hits ----
  bool panelHit();
  void SplashDamage(int slotNum);
  // The destruction of a matched or hit piece: power, goal copies, fox and character goals, the kind's
  // splash, the panel hit, then the piece goes (a colour bomb stays while the board plays on).
  void destroyBox();
  // The destruction without a match (boosters, kinds' rules, end of level): no destructibility test, no
  // score, no goal copy, no splash.
  void forceDestroyBox();
  // The last step of a marked destruction.
  void destroyMarked();

  // ---- conversion ----
  void convertToSpecial(PieceDefinition* pd);
  void convertToSpecial(PieceDefinition* pd, int newSlotNum);
  void convertToSpecialNoDestroy(PieceDefinition* pd, int newSlotNum);
  // The shuffle's re-colouring: the piece becomes kind pd with slot skinNum, in place.
  void reset(PieceDefinition* pd, int skinNum);
  void PunchHorizontal(int rowNo);
  void PunchVertical(int colNo);

  // ---- new pieces and their tweens ----
  // A new piece falling in from position - pos.
  void spawnNew(PieceDefinition* pd, engine::Vector3 pos, float dropSpeed, int skinNum);
  // A new piece growing in place.
  void spawnNewAppear(PieceDefinition* pd, float appearSpeed, int skinNum);
  void checkSpawnedPiece(PieceDefinition* pd);
  // Moves the piece's visual onto the cell in dropSpeed seconds, linear.
  void applyTweening(float dropSpeed);
  // Places the piece's visual on the cell at once.
  void applyTweening();
  void applyTweening(float dropSpeed, bool shouldScale, int i);
  void applyZoomTweening(float dropSpeed, bool zoomPiece);
  // The landing punch.
  void applyTweeningAfterEffects(float effectSpeed, const std::vector<engine::Vector3>& path);
  static void appearTweeningSubFunction(float val, engine::GameObject* go);
  void TweenAnim();
  // The re-coloured visual flies out and back in (run on the board manager).
  static engine::Routine shuffleEffect(std::weak_ptr<Board> cell, engine::Ref<engine::GameObject> gp);
  // How long the shuffle effect keeps a visual off its cell, out and back, when `pieces` are re-coloured.
  static float shuffleEffectSeconds(int pieces);
  static engine::Routine shuffleAnimCompleted(float waitTime);

  // ---- predicates ----
  bool causesLandslideEffect() const;
  bool allowGravity() const;
  bool replacementNeeded() const;
  bool canBeMatched() const;
  bool canBeMatched(bool fromSuggestPiece) const;
  bool preStartMatched() const;

  // ---- pieces placed before the start ----
  // A piece defined by the level (its visual comes with init).
  void setSpecialPiece(PieceDefinition* pd, int timerVal);
  // A new piece of kind pd with slot skinNum becomes the cell's piece.
  void createObject(PieceDefinition* pd, int skinNum);

  static engine::Routine makeDelayFalse(std::weak_ptr<Board> board, float delayTime);
  void destroyAfterSomeTime();
  void screenToWorldPoint() {}
  // Where the goal display's camera shows what the board camera shows at localPos.
  engine::Vector3 VPToScreenPt(engine::Vector3 localPos) const;

 private:
  // The visual of the piece, or null.
  engine::GameObject* visual() const;
  // A copy of the piece flies to each goal icon named like it.
  void sendGoalCopies(GamePiece& p, engine::GameObject& v, GameManager& g);
  void hitFox(GameManager& g);
  void collectCharacter(GamePiece& p, bool logCounts);
  void punch(bool vertical, int k);

  std::shared_ptr<GamePiece> _piece;
  engine::Ref<HUDPopUp> scoreHUD_;
  bool scoreHUDMade_ = false;
};
