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
  engine::Ref<HUDPopUp> scoreHUD;
  bool isFalling = false;
  bool isActive = true;
  bool isBeingDelayed = false;
  bool shouldBeEmpty = false;
  bool mustWait = true;
  std::array<int, 2> arrayRef{};
  engine::Ref<GameManager> gm;
  // Neighbour links: empty at the edge. Cells of one grid die together with their board manager.
  std::weak_ptr<Board> top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight;
  // The neighbours splash and chocolate growth use, in link order.
  std::vector<std::weak_ptr<Board>> allNeighbourBoards;
  BoardDirection direction = BoardDirection::None;
  engine::Bounds bounds;
  engine::Ref<engine::GameObject> foxHealth;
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
  Board* boardEnumToReference(BoardDirection bd) const;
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
  // Clears the cell's piece (least form: scoring, powers and goal copies come with cell destruction).
  void destroyBox();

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
  std::shared_ptr<GamePiece> _piece;
};
