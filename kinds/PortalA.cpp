/*
 * Pairs entrances with exits at game start and carries pieces between them when gravity asks about
 * an entrance. Pairing is by index: entry k of boardA belongs with entry k of boardB, and the
 * manager's own lists record cells already entered. allowsGravity is more than a query: it may
 * call transport, which recreates the piece at the exit and sets it dropping, before it decides
 * whether the entrance takes another.
 */
#include "kinds/PortalA.h"

#include <algorithm>

#include "board/Board.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "kinds/BoardPanel.h"
#include "kinds/PortalB.h"

namespace {

bool holds(const std::vector<std::weak_ptr<Board>>& list, const Board* cell) {
  // An expired entry locks to null and so never equals a live cell.
  return std::any_of(list.begin(), list.end(), [&](const std::weak_ptr<Board>& w) { return w.lock().get() == cell; });
}

}  // namespace

void PortalA::awake() {
  if (engine::GameObject* holder = engine::GameObject::find("GameManagerPanel"))
    gm = holder->getComponent<GameManager>();
  boardA.clear();
  boardB.clear();
}

GameManager* PortalA::manager(const Board& cell) const {
  if (GameManager* g = cell.gm.get()) return g;
  return gm.get();
}

void PortalA::onGameStart(Board& board) {
  GameManager* g = manager(board);
  if (!g || !board.panel) return;
  const int strength = board.panel->durability;
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      Board* exit = g->iBoard(x, y);
      // Exits of another durability are passed over: an entrance of durability 2 pairs only with
      // exits of 2.
      if (!exit || !exit->panel || !dynamic_cast<PortalB*>(exit->panel->pnd.get()) ||
          exit->panel->durability != strength)
        continue;
      if (!holds(g->telePortBoardAList, &board)) {
        boardA.push_back(board.weak_from_this());
        g->telePortBoardAList.push_back(board.weak_from_this());
      }
      if (!holds(g->telePortBoardBList, exit)) {
        boardB.push_back(exit->weak_from_this());
        g->telePortBoardBList.push_back(exit->weak_from_this());
      }
    }
}

void PortalA::turnBackVisual(BoardPanel& bp) {
  engine::GameObject* back = bp.backPanel.get();
  if (!back) return;
  engine::Vector3 p = back->transform()->localPosition();
  p.z = 2;
  back->transform()->setLocalPosition(p);
  back->transform()->setLocalEulerAngles({0, 180, 0});
}

void PortalA::onPanelCreate(BoardPanel& bp) { turnBackVisual(bp); }

// Under DOWN an exit at [4, 5] gives [4, 4]; without a manager the gravity counts as DOWN. The
// range is left to the caller to check.
std::array<int, 2> PortalA::getExitPath(const Board& board) const {
  std::array<int, 2> at = board.arrayRef;
  GameManager* g = manager(board);
  switch (g ? g->currentGravity : Gravity::DOWN) {
    case Gravity::UP:
      at[1] += 1;
      break;
    case Gravity::DOWN:
      at[1] -= 1;
      break;
    case Gravity::LEFT:
      at[0] -= 1;
      break;
    case Gravity::RIGHT:
      at[0] += 1;
      break;
  }
  return at;
}

bool PortalA::transport(Board& a, Board& b, std::array<int, 2> next) {
  if (!a.isFilled() || b.isFilled() || a.isFalling) return false;
  GameManager* g = manager(a);
  GamePiece* from = a.piece();
  // Kind and colour are read from the original, so the copy is made before the original is
  // removed.
  b.createObject(from->pd.get(), from->slotNum);
  b.piece()->init();
  from->removePiece();
  if (engine::GameObject* v = b.piece() ? b.piece()->thisPiece.get() : nullptr) {
    // Stopping the tweens first keeps an earlier one from pulling the visual away from the exit.
    engine::TweenEngine::stop(v);
    v->transform()->setPosition(b.position);
  }
  b.isFalling = false;
  if (g) g->dropPieces(next[0], next[1]);
  return true;
}

bool PortalA::allowsGravity(BoardPanel& bp) {
  Board* a = bp.cell();
  GameManager* g = a ? manager(*a) : nullptr;
  if (!g) return false;
  const auto at =
      std::find_if(boardA.begin(), boardA.end(), [&](const std::weak_ptr<Board>& w) { return w.lock().get() == a; });
  if (at == boardA.end()) return false;
  const size_t k = static_cast<size_t>(at - boardA.begin());
  if (k >= boardB.size()) return false;
  std::shared_ptr<Board> b = boardB[k].lock();
  if (!b) return false;
  const std::array<int, 2> e = getExitPath(*b);
  // Checked before transport, so that the drop it starts begins at a cell on the board.
  if (e[0] < 0 || e[0] >= g->boardWidth || e[1] < 0 || e[1] >= g->boardHeight) return false;
  const bool moved = transport(*a, *b, e);
  // The count starts above the exit whatever the gravity: the entrance, then the exit, then what lies beyond.
  if (g->countUnfilled(b->arrayRef[0], b->arrayRef[1] + 1, true, a) < 1) return false;
  // A filled exit refuses a new piece when this call has just moved one, when the entrance is
  // still occupied, or when checkAllfilled fails from one cell above the exit.
  if (b->isFilled() && (moved || a->isFilled() || !g->checkAllfilled(b->arrayRef[0], b->arrayRef[1] + 1)))
    return false;
  for (Board* below : a->getAllBoardInDirection(BoardDirection::Bottom)) {
    PanelDefinition* kind = below->panel ? below->panel->pnd.get() : nullptr;
    // Kinds without a starting piece are skipped, so their empty cells do not hold the portal
    // back.
    if (kind && kind->hasStartingPiece && (!below->piece() || !below->piece()->thisPiece)) return false;
  }
  return true;
}
