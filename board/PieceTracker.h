#pragma once
// The touch component of a piece visual: a touch on the piece starts a drag, entering a neighbouring piece
// while the touch is held asks the board to swap the two, and a tap released on the piece is relayed to
// the piece and panel kinds. It also carries the timer bomb's counter.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Board;
class GameManager;
class PanelDefinition;

class PieceTracker : public engine::Component {
 public:
  PieceTracker();
  PieceTracker(const PieceTracker& o);
  ~PieceTracker() override;

  // The cell of the piece, [x, y].
  std::array<int, 2> arrayRef{};
  // A timer bomb's number; -100 until set.
  int Counter = -100;
  bool isStabilized = false;

  // One drag at a time: whether it is alive and the cell where it started.
  static inline bool isBeingDragged = false;
  static inline std::array<int, 2> dragOrigin{};
  // The free swap under way was made by the climbing character.
  static inline bool EnemyMove = false;

  // The current board manager.
  GameManager* gm() const;

  void onMouseDown() override;
  void onMouseEnter() override;
  void onMouseUp() override;
  void onMouseUpAsButton() override;

  // The climbing character at bb swaps with its neighbour aa as a free swap.
  void PellanSwap(std::array<int, 2> bb, std::array<int, 2> aa);
  static bool IsBlockerPanel(PanelDefinition* panelDefinition);

  // ---- the armed in-level booster on the touched piece ----
  // A touch with a booster armed reserves one of it at once (its live count lowered, so a second touch
  // finds none), and only one application runs at a time: from the touch until the booster is disarmed
  // after its use, and until its own routine (the lollipop's flight, the grid's blast) has ended. A booster
  // is refused while the board is not at rest (pieces falling or matching, a shuffle, a colour-bomb
  // sequence) and while the level is paused or over; a refused touch keeps the count and the booster armed.
  static constexpr float kApplyDelay = 0.5f;
  static constexpr float kDisarmDelay = 0.5f;
  static constexpr float kLollipopTreasureDelay = 1;
  static constexpr float kNextColourDelay = 3;
  // The booster index reserved by a touch, -1 none; the cell it was touched on; the routines and delayed
  // steps still holding it. Each reservation has a ticket of its own: a step releases only the reservation
  // it was started for, so a step left over from a use that ended another way cannot end a later one.
  static inline int reservedBooster = -1;
  static inline std::array<int, 2> reservedAt{};
  static inline int reservationHolds = 0;
  static inline int reservationTicket = 0;
  // The reserved booster has been applied (its own steps run): a panel can no longer take it instead.
  static inline bool reservationApplied = false;
  // The board manager whose routines carry the reservation's steps; a reservation outlives no board.
  static inline engine::Ref<GameManager> reservationHost;

  // Applies the reserved booster to this piece's cell (the touch's delayed step).
  void makedelay();
  // The armed booster is disarmed ("None") and this application's hold ends.
  void makedelay_power();
  // A new colour for the next colour changer.
  void changecolor();
  // The lollipop's treasure goes.
  void AfterLollyPopAnim();

  // The application on a cell for the reservation with that ticket (none once another one holds the board).
  static void applyBooster(std::array<int, 2> at, int ticket);
  // Whether a booster touch is refused now (the board is not at rest, or the level is paused or over).
  static bool boosterRefused();
  // The reserved lollipop on that cell is taken by the cell's panel instead (a quick tap on a frozen
  // piece): true when there was one not yet applied; the piece's application then does nothing. Once
  // applied (a touch held past the application) the tap's panel click takes nothing: one tap, one use.
  static bool takeReservation(int booster, std::array<int, 2> at);
  // Any reservation is given back (its count restored) and released.
  static void cancelReservation();
  static bool reserved();
  // Strip highlights off, count labels refreshed, every booster disarmed.
  static void commonCodeForPowerUps();
  // The lollipop's removal of the piece on the cell, and the chocolate grid's blast.
  static engine::Routine moveNdestroyPiece(std::array<int, 2> at, int ticket);
  static engine::Routine ApplyChocPower(std::array<int, 2> at, int ticket);

  static void resetStatics();

  // Every tracker that exists, in no particular order: it keeps itself listed from its construction to its
  // destruction, so nothing in it outlives its tracker and there is nothing to reset between games.
  static const std::vector<PieceTracker*>& all() { return live(); }

 private:
  static std::vector<PieceTracker*>& live() {
    static std::vector<PieceTracker*> trackers;
    return trackers;
  }
  // A touch while a booster is armed: the free switch starts a free drag, the others are reserved and
  // applied after kApplyDelay.
  void touchWithBooster(const std::string& armed);
  // The cell at b is a neighbour of the cell at a.
  bool isNeighbour(std::array<int, 2> a, std::array<int, 2> b) const;
};
