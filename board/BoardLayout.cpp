/*
 * Turns flat code lists into a playable start position and keeps the level's hidden candies,
 * moving blocks and belts listed. setupGamePanels has to run before setupGamePieces, which picks
 * pieces from the kind list copied there, overlays colours and then removes ready-made runs. The
 * editing methods change the same lists by position and touch no cell. The candy, block and belt
 * methods read the panels of the finished cells and write shared lists in WinningConditions. Candy
 * placement also rewrites counts in the current level record, so what it changes is seen by every
 * reader of that record.
 */
#include "board/BoardLayout.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "board/Board.h"
#include "board/BorderController.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Random.h"
#include "goals/WinningConditions.h"
#include "board/BrixUtils.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/MultiGameManager.h"
#include "kinds/BeltPanel.h"
#include "kinds/BoardPanel.h"
#include "kinds/FrostPanel.h"
#include "kinds/EmptyPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/MovingPanel.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"

// Registers methods under the names by which they can be invoked later. setupGamePanels schedules
// "BoxBorder" by this string, so a renamed entry must be changed in both places.
BoardLayout::BoardLayout() {
  expose("BoxBorder", &BoardLayout::BoxBorder);
  expose("KelmScript", &BoardLayout::KelmScript);
  expose("SetMovingBlockList", &BoardLayout::SetMovingBlockList);
  expose("SetFindingCandies", &BoardLayout::SetFindingCandies);
}

// The linked manager wins; without one, a manager on the same game object is looked up on each
// call. The result may be null, so callers test it.
GameManager* BoardLayout::manager() const {
  if (GameManager* g = gm.get()) return g;
  return gameObject() ? gameObject()->getComponent<GameManager>() : nullptr;
}

int BoardLayout::codeAt(const std::vector<int>& list, size_t k, int fallback) {
  return k < list.size() ? list[k] : fallback;
}

// The code lists run from the top row while y counts from the bottom, so the outer loop starts at
// boardHeight - 1. On a board 9 wide and 9 high, entry 0 is cell (0, 8) and entry 9 is cell (0,
// 7).
void BoardLayout::setupGamePanels() {
  GameManager* g = manager();
  if (!g) return;
  // Random codes have to be in the lists before the loop below reads them.
  if (randomOnStart) randomize();
  pieceScripts = g->pieceTypes;
  panelScripts = g->panelTypes;
  size_t k = 0;
  for (int y = g->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g->boardWidth; ++x, ++k) {
      Board* cell = g->iBoard(x, y);
      // The entry counter advances in the loop header, so a missing cell still uses up its entry
      // and later cells keep their own codes.
      if (!cell) continue;
      const int code = codeAt(panelArray, k, 0);
      // A code is not used as an index directly: the kinds table translates it first, and a result
      // outside the panel list counts as no kind.
      const int index = kinds::panelKindIndex(code);
      PanelDefinition* kind = index >= 0 && index < static_cast<int>(panelScripts.size())
                                  ? panelScripts[static_cast<size_t>(index)].get()
                                  : nullptr;
      if (!kind) {
        engine::log::warning("panel code " + std::to_string(code) + " names no panel kind: a basic cell instead");
        kind = g->panelType(kinds::kBasicPanel);
      }
      // Strength is stored one higher than the value the panel receives: a stored 1, or a missing
      // entry, gives 0, and a stored 3 gives 2. The panel gets only a weak link to its cell, so
      // the two do not keep each other alive.
      cell->panel = engine::detail::makePooled<BoardPanel>(kind, codeAt(pStrength, k, 1) - 1, cell->weak_from_this());
    }
  // The frame is made a moment later, by name; it reads the panels created above and skips cells
  // without one.
  invoke("BoxBorder", 0.02f);
}

void BoardLayout::BoxBorder() {
  GameManager* g = manager();
  if (!g) return;
  size_t k = 0;
  for (int y = g->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g->boardWidth; ++x, ++k) {
      Board* cell = g->iBoard(x, y);
      // Code 1 marks a hole, which gets no frame. The counter k must follow the same order as in
      // setupGamePanels, or frames would be matched with the wrong codes.
      if (codeAt(panelArray, k, 0) == 1 || !cell || !cell->panel) continue;
      engine::GameObject* border = engine::instantiate(BorderController::boxTemplateName);
      // Each cell uses the same template, so a failed copy ends the whole pass rather than one
      // cell.
      if (!border) return;
      border->transform()->setParent(transform(), false);
      border->transform()->setLocalPosition(BorderController::placeFor(*cell->panel));
      border->transform()->setLocalScale(BorderController::boxScaleFor(*cell->panel));
      if (auto* frame = border->getComponent<BorderController>()) frame->ShowBox();
      cell->panel->BorderPanel = border;
    }
}

void BoardLayout::KelmScript() {
  GameManager* g = manager();
  if (!g) return;
  const int w = g->boardWidth, h = g->boardHeight;
  // Cells by row from the top (as the panel codes run) and column; off the board is none.
  const auto code = [&](int row, int x) -> std::optional<int> {
    // An empty optional compares unequal to every number, so a place off the board is neither a
    // hole nor plain, but it does count as outside. The side tests below can therefore ask about
    // row -1 or row h without a bounds check of their own.
    if (row < 0 || row >= h || x < 0 || x >= w) return std::nullopt;
    return codeAt(panelArray, static_cast<size_t>(row * w + x), 0);
  };
  const auto hole = [&](int row, int x) { return code(row, x) == 1; };
  const auto outside = [&](int row, int x) { return !code(row, x) || hole(row, x); };
  const auto plain = [&](int row, int x) { return code(row, x) == 0; };
  const auto front = [&](int row, int x) -> engine::GameObject* {
    // Rows count from the top here, cells from the bottom: with h = 9, row 0 is y = 8.
    Board* cell = g->iBoard(x, h - 1 - row);
    return cell && cell->panel ? cell->panel->defaultPanel.get() : nullptr;
  };
  // A border object at a cell's front object, at the border depth, scaled a tenth over the front.
  const auto make = [&](engine::GameObject* at, engine::Vector3 place) -> BorderController* {
    engine::GameObject* border = engine::instantiate(BorderController::templateName);
    if (!border) return nullptr;
    const engine::Vector3 s = at ? at->transform()->localScale() : engine::Vector3{1, 1, 1};
    border->transform()->setPosition(place);
    border->transform()->setLocalScale(s * 1.1f);
    return border->getComponent<BorderController>();
  };
  const auto where = [](engine::GameObject* g) { return g ? g->transform()->position() : engine::Vector3{}; };
  const auto placeOf = [&](engine::GameObject* at) {
    engine::Vector3 p = where(at);
    p.z = BorderController::kDepth;
    return p;
  };
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      engine::GameObject* at = front(row, x);
      if (!hole(row, x)) {
        BorderController* sides[4] = {};
        // Four separate objects are made at the same place, one per side, so that each can have
        // its own side taken off without touching the others.
        for (int side = 0; side < 4; ++side) {
          BorderController* b = make(at, placeOf(at));
          if (!b) return;
          sides[side] = b;
        }
        sides[0]->ShowTop();
        // A side is removed only towards a neighbour with code 0. Towards a hole, the board's edge
        // or a panel of another kind it stays.
        if (plain(row - 1, x)) sides[0]->RemoveUp();
        sides[1]->ShowDown();
        if (plain(row + 1, x)) sides[1]->RemoveDown();
        sides[2]->ShowLeft();
        if (x > 0 && plain(row, x - 1)) sides[2]->RemoveLeft();
        sides[3]->ShowRight();
        if (x < w - 1 && plain(row, x + 1)) sides[3]->RemoveRight();
        // All outer corners of the cell are shown on the right side's object. A corner is rounded
        // only when both adjoining neighbours and the diagonal one are outside; a top-left board
        // corner passes with all three off the board.
        BorderController* last = sides[3];
        if (outside(row - 1, x) && outside(row, x - 1) && outside(row - 1, x - 1)) last->showTopLeftCurve();
        if (outside(row - 1, x) && outside(row, x + 1) && outside(row - 1, x + 1)) last->showTopRightCurve();
        if (outside(row + 1, x) && outside(row, x - 1) && outside(row + 1, x - 1)) last->showBottomLeftCurve();
        if (outside(row + 1, x) && outside(row, x + 1) && outside(row + 1, x + 1)) last->showBottomRightCurve();
        continue;
      }
      // An inner curve needs two adjoining sides of the hole to meet cells that are not holes. The
      // bounds tests come first because hole() is also false off the board, which would otherwise
      // pass as a cell.
      const bool topLeft = x > 0 && row > 0 && !hole(row - 1, x) && !hole(row, x - 1);
      const bool bottomLeft = x > 0 && row < h - 1 && !hole(row, x - 1) && !hole(row + 1, x);
      const bool bottomRight = x < w - 1 && row < h - 1 && !hole(row, x + 1) && !hole(row + 1, x);
      if (!topLeft && !bottomLeft && !bottomRight) continue;
      // The curves of one hole share an object, placed by the neighbours of the last curve it has: the cell
      // below it (above, for a top-left curve alone) and the one beside it on that curve's side.
      const int nextRow = bottomLeft || bottomRight ? row + 1 : row - 1;
      engine::GameObject* scaleFrom = front(nextRow, x);
      // The object takes x from the cell above or below and y from the cell beside. For a hole at
      // row 2, column 3 with a bottom-right curve, x comes from row 3, column 3 and y from row 2,
      // column 4. The conditions above guarantee that these neighbours lie on the board.
      const engine::Vector3 upDown = where(scaleFrom), beside = where(front(row, bottomRight ? x + 1 : x - 1));
      const engine::Vector3 place{upDown.x, beside.y, upDown.z - 1};
      BorderController* b = make(scaleFrom, place);
      if (!b) return;
      if (topLeft) b->showTopLeftCurve();
      if (bottomLeft) b->showBottomLeftCurve();
      if (bottomRight) b->showBottomRightCurve();
    }
}

// Draws a panel code for every entry and keeps count per kind, starting from zero on each call.
// The lists are only ever lengthened, so existing entries past the board's size survive.
void BoardLayout::randomize() {
  GameManager* g = manager();
  if (!g) return;
  const int kinds = static_cast<int>(g->panelTypes.size());
  randomPanelCount.assign(static_cast<size_t>(std::max(kinds, 0)), 0);
  const size_t cells = static_cast<size_t>(g->boardWidth * g->boardHeight);
  panelArray.resize(std::max(panelArray.size(), cells), 0);
  pStrength.resize(std::max(pStrength.size(), cells), 1);
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      // This formula visits each entry from 0 to W * H - 1 once, but it is not the reading-order
      // index of cell (x, y). That does not matter for random codes, as long as code and strength
      // go to the same entry.
      const size_t entry = static_cast<size_t>(x * g->boardHeight + y);
      int a = engine::Random::range(0, kinds);
      // A kind with no entry in randomPanelLimit has a cap of 0 and is never placed.
      const int limit =
          a < static_cast<int>(randomPanelLimit.size()) ? randomPanelLimit[static_cast<size_t>(a)].randomLimit : 0;
      // A kind other than the basic one is kept on about half its draws and only below its cap.
      // With a cap of 3, the fourth accepted draw finds a count of 3 and becomes code 0.
      if (a == kinds::kBasicPanel || engine::Random::range(0, 2) == 1 ||
          randomPanelCount[static_cast<size_t>(a)] >= limit) {
        panelArray[entry] = 0;
      } else {
        panelArray[entry] = a;
        ++randomPanelCount[static_cast<size_t>(a)];
      }
      // Must follow the write to panelArray, since the strength is looked up from the code stored
      // there.
      setDefaultStrength(static_cast<int>(entry));
    }
}

// Ignores a position outside panelArray, and lengthens pStrength when it is the shorter list. If
// the manager has no kind for the code, the old strength stays.
void BoardLayout::setDefaultStrength(int position) {
  GameManager* g = manager();
  if (!g || position < 0) return;
  const size_t p = static_cast<size_t>(position);
  if (p >= panelArray.size()) return;
  if (pStrength.size() <= p) pStrength.resize(p + 1, 1);
  if (PanelDefinition* kind = g->panelType(panelArray[p])) pStrength[p] = kind->defaultStrength;
}

int BoardLayout::wrapCode(int code, int step, int count) {
  if (count <= 0) return 0;
  // The remainder keeps the sign of the left operand in C++. With 5 kinds, code 4 and step 1 give
  // 0, and code 0 and step -1 give -1, hence 4. Larger steps down do not count on from there: code
  // 0 and step -2 also give 4.
  const int r = (code + step) % count;
  return r < 0 ? count - 1 : r;
}

// Grows short lists and never cuts long ones. Without a manager the wanted size is 0, so nothing
// changes.
void BoardLayout::sizeCodeLists() {
  GameManager* g = manager();
  const size_t cells = g ? static_cast<size_t>(std::max(g->boardWidth * g->boardHeight, 0)) : 0;
  for (auto* list : {&panelArray, &pieceArray, &colorArray})
    if (list->size() < cells) list->resize(cells, 0);
  if (pStrength.size() < cells) pStrength.resize(cells, 1);
}

void BoardLayout::forEachPosition(const std::function<void(int)>& fn) {
  GameManager* g = manager();
  if (!g) return;
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) fn(x * g->boardHeight + y);
}

// The list has to be one of this object's own, passed by reference: sizing happens first, so the
// size tested here is the one after growth. Callers may index the list as soon as this returns
// true.
bool BoardLayout::editable(const std::vector<int>& list, int position) {
  sizeCodeLists();
  return position >= 0 && static_cast<size_t>(position) < list.size();
}

void BoardLayout::setPanel(int position, int value) {
  if (!editable(panelArray, position)) return;
  panelArray[static_cast<size_t>(position)] = value;
  setDefaultStrength(position);
}

void BoardLayout::togglePanel(int position, int step) {
  GameManager* g = manager();
  if (!g || !editable(panelArray, position)) return;
  const int kinds = static_cast<int>(g->panelTypes.size());
  // Goes through setPanel so that the strength follows the new kind.
  setPanel(position, wrapCode(panelArray[static_cast<size_t>(position)], step, kinds));
}

void BoardLayout::setPiece(int position, int value) {
  if (editable(pieceArray, position)) pieceArray[static_cast<size_t>(position)] = value;
}

void BoardLayout::togglePiece(int position, int step) {
  GameManager* g = manager();
  if (!g || !editable(pieceArray, position)) return;
  const int kinds = static_cast<int>(g->pieceTypes.size());
  setPiece(position, wrapCode(pieceArray[static_cast<size_t>(position)], step, kinds));
}

void BoardLayout::toggleColor(int position, int step) {
  GameManager* g = manager();
  if (!g || !editable(colorArray, position)) return;
  int& code = colorArray[static_cast<size_t>(position)];
  // Code 0 takes a place beside the colours, hence the + 1: with 5 colours the codes run 0 to 5,
  // and a step up from 5 returns to 0.
  code = wrapCode(code, step, g->NumOfActiveType + 1);
}

void BoardLayout::resetMe() {
  sizeCodeLists();
  forEachPosition([this](int p) {
    const size_t at = static_cast<size_t>(p);
    panelArray[at] = pieceArray[at] = colorArray[at] = 0;
    setDefaultStrength(p);
  });
}

void BoardLayout::resetPanelOnly() {
  sizeCodeLists();
  // Uses setPanel rather than a plain write, so strengths return to those of panel code 0 as well.
  forEachPosition([this](int p) { setPanel(p, 0); });
}

void BoardLayout::resetPieceOnly() {
  sizeCodeLists();
  forEachPosition([this](int p) { pieceArray[static_cast<size_t>(p)] = 0; });
}

void BoardLayout::resetColorOnly() {
  sizeCodeLists();
  forEachPosition([this](int p) { colorArray[static_cast<size_t>(p)] = 0; });
}

void BoardLayout::clickAll(int step) {
  forEachPosition([this, step](int p) { togglePanel(p, step); });
}

// Applies the level's pieces first, then its colours, to cells that already hold their starting
// contents. Each cell touched by a code is marked in isManual, and the marks must be complete
// before the run check at the end, which reads them.
void BoardLayout::setupGamePieces() {
  GameManager* g = manager();
  if (!g) return;
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  // Drawn once for the whole board, so that cells with equal colour codes get equal colours.
  const int offset = engine::Random::range(0, 9);
  isManual.assign(static_cast<size_t>(std::max(g->boardWidth, 0)),
                  std::vector<bool>(static_cast<size_t>(std::max(g->boardHeight, 0)), false));
  size_t k = 0;
  for (int y = g->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g->boardWidth; ++x, ++k) {
      Board* cell = g->iBoard(x, y);
      if (!cell) continue;
      auto markManual = [&] { isManual[static_cast<size_t>(x)][static_cast<size_t>(y)] = true; };
      // Code 0 leaves the cell's own piece in place. Any other code marks the cell, and it sets a
      // piece only when it lies within the kind list.
      if (const int p = codeAt(pieceArray, k, 0); p != 0) {
        if (p > 0 && p < static_cast<int>(pieceScripts.size()))
          cell->setSpecialPiece(pieceScripts[static_cast<size_t>(p)].get(), codeAt(pStrength, k, 1));
        markManual();
      }
      // Comes after the special piece is set, so a cell that has just received a special kind
      // takes no colour from the list.
      if (!cell->isFilled() || cell->pd()->isSpecial) continue;
      const int c = codeAt(colorArray, k, 0);
      if (vo.showhelp > 0) {
        if (c != 0) {
          // On a level with showhelp the colours are exact, code 1 being colour 0, and cells
          // without a code are drawn afresh.
          cell->piece()->slotNum = c - 1;
          markManual();
        } else {
          cell->piece()->slotNum = g->ranType();
        }
      } else if (c != 0 && g->NumOfActiveType > 0) {
        // Elsewhere the codes fix only which cells match, not the actual colour. With offset 7 and
        // 5 colours, codes 1, 2 and 3 become colours 3, 4 and 0; codes 1 to 5 always stay
        // distinct.
        cell->piece()->slotNum = (offset + c) % g->NumOfActiveType;
        markManual();
      }
    }
  postPrestartMatch();
}

void BoardLayout::postPrestartMatch() {
  GameManager* g = manager();
  // With a single colour a re-roll could only give the same colour again, so no run could be
  // broken up.
  if (!g || !g->eliminatePreStartMatch || g->NumOfActiveType <= 1) return;
  rerollPass(g->boardWidth, g->boardHeight, [this](int x, int y) { return findPrematches(x, y); });
}

bool BoardLayout::findPrematches(int x, int y) { return prematchAt(x, y, true); }

bool BoardLayout::isManualCell(const Board& cell) const {
  // A negative index turns into a huge unsigned number and fails the size test, as does any cell
  // before isManual is filled.
  const size_t x = static_cast<size_t>(cell.arrayRef[0]), y = static_cast<size_t>(cell.arrayRef[1]);
  return x < isManual.size() && y < isManual[x].size() && isManual[x][y];
}

// Finds a run of three or more that starts at this cell and breaks it by replacing one piece.
// Returns true when a piece was replaced, so the caller knows that its earlier checks no longer
// hold.
bool BoardLayout::prematchAt(int x, int y, bool honourManual) {
  GameManager* g = manager();
  Board* cell = g ? g->iBoard(x, y) : nullptr;
  if (!cell || (!honourManual && !cell->isFilled()) || !cell->canBeMatched()) return false;
  const int colour = cell->piece()->slotNum;
  // Counts matching neighbours beyond the cell itself, so 2 means a run of three. A missing
  // neighbour, an unmatchable cell or another colour ends the count.
  auto run = [&](BoardDirection d) {
    int n = 0;
    for (Board* b = cell->boardEnumToReference(d); b; b = b->boardEnumToReference(d)) {
      if (!b->canBeMatched() || b->piece()->slotNum != colour) break;
      ++n;
    }
    return n;
  };
  BoardDirection found = BoardDirection::None;
  // Only upward and rightward directions are tested. A run lying the other way is found when the
  // scan reaches its lowest or leftmost cell.
  if (run(BoardDirection::Top) >= 2) {
    found = BoardDirection::Top;
  } else if (g->boardType == BoardType::Hexagon) {
    if (run(BoardDirection::TopLeft) >= 2)
      found = BoardDirection::TopLeft;
    else if (run(BoardDirection::TopRight) >= 2)
      found = BoardDirection::TopRight;
  } else if (g->boardType == BoardType::Square && run(BoardDirection::Right) >= 2) {
    found = BoardDirection::Right;
  }
  if (found == BoardDirection::None) return false;
  // Re-roll the run's far end where it may hold a piece, else its middle, else the cell itself.
  auto pickable = [&](Board* b) {
    return b && b->panel && b->panel->pnd && b->panel->pnd->hasStartingPiece && !(honourManual && isManualCell(*b));
  };
  // Counts steps from the cell: 2 is the third cell of the run, even when the run is longer.
  Board* pick = cell->getBoardFromDirection(found, 2);
  if (!pickable(pick)) pick = cell->getBoardFromDirection(found, 1);
  if (!pickable(pick)) pick = cell;
  // The new colour is random and may match again; rerollPass checks the board anew after each
  // replacement.
  pick->createObject(g->pieceType(kinds::kNormalPiece), g->ranType());
  return true;
}

// A new piece can complete a run through cells already checked, so the scan starts over from (0,
// 0). A 9 by 9 board without runs takes 81 checks; if the tenth check re-rolls and nothing else
// does, the total is 91.
int BoardLayout::rerollPass(int width, int height, const std::function<bool(int, int)>& check) {
  int checks = 0;
  bool restart = true;
  while (restart) {
    restart = false;
    for (int x = 0; x < width && !restart; ++x)
      for (int y = 0; y < height && !restart; ++y) {
        const bool rerolled = check(x, y);
        // Random re-rolls have no guaranteed end, so the count stops them. The limit applies even
        // right after a re-roll, which means a run may remain when kMaxPrematchChecks is returned.
        if (++checks >= kMaxPrematchChecks) return checks;
        restart = rerolled;
      }
  }
  return checks;
}

bool BoardLayout::isPanelOccupied(const Board* cell) {
  if (!cell) return false;
  for (const auto& entry : WinningConditions::HiddenCandiesLevel)
    if (std::find(entry.begin(), entry.end(), cell->arrayRef) != entry.end()) return true;
  return false;
}

// Candy placement relies on the occupancy half of this test to keep groups from overlapping. A
// null cell is accepted and gives false.
bool BoardLayout::isValidPanel(const Board* cell) { return !isPanelOccupied(cell) && isValidPanel(cell, true); }

// The casts look at the panel's definition, and a cast of null gives null, so a missing cell,
// panel or definition simply fails.
bool BoardLayout::isValidPanel(const Board* cell, bool) {
  PanelDefinition* kind = cell && cell->panel ? cell->panel->pnd.get() : nullptr;
  return dynamic_cast<RockPanel*>(kind) || dynamic_cast<FrostPanel*>(kind) || dynamic_cast<ShadedPanel*>(kind);
}

namespace {

template <class Kind>
bool panelIs(const Board* cell) {
  return cell && cell->panel && dynamic_cast<Kind*>(cell->panel->pnd.get());
}

}  // namespace

// No heading is treated as Top. Neighbours that do not exist are left out of both results, so
// index i means the same neighbour in each: a block facing Left in the bottom-left corner gets Top
// and Right.
BoardList BoardLayout::GetBoards(BoardDirection bd, const Board& cell, std::vector<BoardDirection>& directions) {
  using D = BoardDirection;
  std::vector<D> order;
  switch (bd) {
    case D::Top:
    case D::None:
      order = {D::Top, D::Right, D::Bottom, D::Left};
      break;
    case D::Bottom:
      order = {D::Bottom, D::Left, D::Top, D::Right};
      break;
    case D::Left:
      order = {D::Left, D::Bottom, D::Top, D::Right};
      break;
    case D::Right:
      order = {D::Right, D::Bottom, D::Left, D::Top};
      break;
    default:
      break;
  }
  BoardList out;
  directions.clear();
  for (D d : order)
    if (Board* b = cell.boardEnumToReference(d)) {
      out.push_back(b);
      directions.push_back(d);
    }
  return out;
}

bool BoardLayout::isOccupied(const CellPos& position) {
  // An entry holds a block's own position and its target, and both count as taken.
  for (const auto& entry : WinningConditions::MovingBlockListLevel)
    if (std::find(entry.begin(), entry.end(), position) != entry.end()) return true;
  return false;
}

void BoardLayout::SetMovingBlockList() {
  // Emptied before the manager test, so a board without a manager leaves no stale moves behind.
  WinningConditions::MovingBlockListLevel.clear();
  GameManager* g = manager();
  if (!g) return;
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      Board* block = g->iBoard(x, y);
      if (!panelIs<MovingPanel>(block)) continue;
      if (block->direction == BoardDirection::None) {
        // The level gives a block its first heading in the panel's strength.
        static constexpr BoardDirection kStart[] = {BoardDirection::Top, BoardDirection::Right,
                                                    BoardDirection::Bottom, BoardDirection::Left};
        // Durability 0 to 3 means Top, Right, Bottom, Left. Any other value leaves the heading
        // unset, and GetBoards then tries the order for Top.
        const int d = block->panel->durability;
        if (d >= 0 && d < 4) block->direction = kStart[d];
      }
      std::vector<BoardDirection> directions;
      const BoardList candidates = GetBoards(block->direction, *block, directions);
      for (size_t i = 0; i < candidates.size(); ++i) {
        Board* target = candidates[i];
        // Targets claimed earlier in this pass are refused, so two blocks never enter the same
        // hole. The result therefore depends on the visiting order.
        if (!panelIs<EmptyPanel>(target) || isOccupied(target->arrayRef)) continue;
        // The heading changes only when a hole is found; a blocked block keeps its old one for the
        // next call.
        block->direction = directions[i];
        WinningConditions::MovingBlockListLevel.push_back({block->arrayRef, target->arrayRef});
        break;
      }
    }
}

void BoardLayout::SetBeltPanelList() {
  WinningConditions::BeltPanelListLevel.clear();
  GameManager* g = manager();
  if (!g) return;
  bool leftward = true;
  // The direction flips on every row, including rows without belts. On a board 5 wide the top row
  // is read from x = 4 to 0 and the next from 0 to 4.
  for (int y = g->boardHeight - 1; y >= 0; --y, leftward = !leftward)
    for (int i = 0; i < g->boardWidth; ++i) {
      Board* c = g->iBoard(leftward ? g->boardWidth - 1 - i : i, y);
      if (panelIs<BeltPanel>(c)) WinningConditions::BeltPanelListLevel.push_back(c->arrayRef);
    }
}

// ---- hidden candies ----

namespace {

Board* randomCell(GameManager& g) {
  // The lower bound of 1 keeps the random range from being empty. The cell returned may be null,
  // which isValidPanel accepts.
  const int x = engine::Random::range(0, std::max(g.boardWidth, 1));
  const int y = engine::Random::range(0, std::max(g.boardHeight, 1));
  return g.iBoard(x, y);
}

}  // namespace

// Returns the first shape whose neighbours are all valid and free, so earlier shapes are
// preferred. The cell itself is not tested here; the caller must have done so.
std::vector<CellPos> BoardLayout::candyGroupAt(const Board& cell, bool four) {
  using D = BoardDirection;
  // Four: the square up-right, up-left, down-right, down-left of the cell; two: right, left, up, down.
  static const std::vector<std::vector<D>> kFour = {{D::Top, D::Right, D::TopRight},
                                                   {D::Top, D::Left, D::TopLeft},
                                                   {D::Bottom, D::Right, D::BottomRight},
                                                   {D::Bottom, D::Left, D::BottomLeft}};
  static const std::vector<std::vector<D>> kTwo = {{D::Right}, {D::Left}, {D::Top}, {D::Bottom}};
  for (const std::vector<D>& shape : four ? kFour : kTwo) {
    std::vector<CellPos> group{cell.arrayRef};
    for (D d : shape) {
      const Board* other = cell.boardEnumToReference(d);
      if (!isValidPanel(other)) break;
      group.push_back(other->arrayRef);
    }
    // A neighbour that fails leaves the group short. A square needs its 3 listed neighbours plus
    // the cell, so 4 entries.
    if (group.size() == shape.size() + 1) return group;
  }
  return {};
}

// Writes straight into the shared candy list, because isValidPanel reads that list to refuse cells
// already used. On failure the last attempt's partial groups remain there, and the caller has to
// clear them.
bool BoardLayout::placeCandyGroups(GameManager& g) {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  auto& placed = WinningConditions::HiddenCandiesLevel;
  // The counter starts at 1, so there are at most 199 attempts, each with at most 199 draws.
  for (int attempt = 1; attempt < kGroupAttempts; ++attempt) {
    placed.clear();
    int fours = 0, twos = 0;
    bool four = vo.FourCandiesCount > 0;
    int tries = 1;
    while (tries < kGroupTries) {
      Board* cell = randomCell(g);
      std::vector<CellPos> group = isValidPanel(cell) ? candyGroupAt(*cell, four) : std::vector<CellPos>{};
      if (group.empty()) {
        ++tries;
        continue;
      }
      placed.push_back(std::move(group));
      (four ? fours : twos) += 1;
      // Groups of four come first, then groups of two, and the total count can end either early.
      // With a total of 5, one four and two twos, this returns after 3 groups and leaves 2 candies
      // for placeSingleCandies.
      if (static_cast<int>(placed.size()) >= vo.HiddenCandiesCount) return true;
      if (fours < vo.FourCandiesCount) {
        four = true;
      } else if (twos < vo.TwoCandiesCount) {
        four = false;
      } else {
        return true;
      }
      ++tries;
    }
  }
  return false;
}

void BoardLayout::placeSingleCandies(GameManager& g) {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  auto& placed = WinningConditions::HiddenCandiesLevel;
  if (static_cast<int>(placed.size()) >= vo.HiddenCandiesCount) return;
  // Random cells until the count is placed, within a bound: a board with too few rock, frost and shaded
  // cells would otherwise draw for ever.
  const int bound = kSingleTriesPerCell * std::max(1, g.boardWidth * g.boardHeight);
  int tries = 0;
  do {
    if (++tries > bound) {
      engine::log::warning("hidden candies: room for " + std::to_string(placed.size()) + " of " +
                           std::to_string(vo.HiddenCandiesCount) + " on this board");
      // The level's count is lowered to what was placed, so that the goal can still be reached.
      vo.HiddenCandiesCount = static_cast<int>(placed.size());
      return;
    }
    Board* cell = randomCell(g);
    if (isValidPanel(cell)) placed.push_back({cell->arrayRef});
  } while (static_cast<int>(placed.size()) < vo.HiddenCandiesCount);
}

// Counts from 1 in the order of GmList. A board not found there takes the number of the active
// board.
int BoardLayout::boardNumber() const {
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    for (size_t i = 0; i < boards->GmList.size(); ++i)
      if (boards->GmList[i].get() == gameObject()) return static_cast<int>(i) + 1;
  return MultiGameManager::ActiveBoard + 1;
}

void BoardLayout::SetFindingCandies() {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  GameManager* g = manager();
  if (vo.HiddenCandiesCount <= 0 || !g) return;
  WinningConditions::HiddenCandies.clear();
  WinningConditions::HiddenCandiesLevel.clear();
  // The groups are all or nothing: if they cannot be placed, the level gets no hidden candies at
  // all and its panel goals stay as they were.
  if ((vo.FourCandiesCount > 0 || vo.TwoCandiesCount > 0) && !placeCandyGroups(*g)) {
    WinningConditions::HiddenCandiesLevel.clear();
    vo.HiddenCandiesCount = 0;
    return;
  }
  // Single candies only for what the groups left: the counter shows exactly the candies placed (and a word
  // has a letter for each of its candies only).
  placeSingleCandies(*g);
  engine::log::info("set finding keys");
  if (vo.IsWordGame) {
    engine::log::info("create hidden words");
    createHiddenWords();
  } else {
    createHiddenObjects();
  }
  // Visuals that could not be made have been dropped from the list by now. With none left, the
  // panel counts below must keep their values.
  if (WinningConditions::HiddenCandiesLevel.empty()) return;
  // The panels over the candies are no goals of their own, on this board.
  const size_t board = static_cast<size_t>(std::max(1, boardNumber()));
  for (std::vector<int>* counts : {&vo.rockCount, &vo.FrozenCount, &vo.ShaddedpanelCount, &vo.ChocolateCount}) {
    // The lists are indexed by the board number, which starts at 1, so board 2 needs a list of at
    // least 3 entries.
    if (counts->size() <= board) counts->resize(board + 1, 0);
    (*counts)[board] = 0;
  }
  // The flag covers all boards, so it is cleared only when no board has a shaded count left.
  if (std::all_of(vo.ShaddedpanelCount.begin(), vo.ShaddedpanelCount.end(), [](int n) { return n <= 0; }))
    vo.isGlassToBreak = false;
}

engine::GameObject* BoardLayout::candyVisual(GameManager& g, size_t templateIndex, const std::vector<CellPos>& cells,
                                             float size, float z) {
  engine::GameObject* original = templateIndex < g.FindingCandies.size() ? g.FindingCandies[templateIndex].get() : nullptr;
  if (!original || cells.empty()) return nullptr;
  engine::Vector3 at{};
  for (const CellPos& p : cells) {
    const Board* c = g.iBoard(p[0], p[1]);
    const engine::GameObject* floor = c && c->panel ? c->panel->defaultPanel.get() : nullptr;
    at = at + (floor ? floor->transform()->position() : (c ? c->position : engine::Vector3{}));
  }
  // The mean puts a group's candy at its centre: floors at x 1 and 2 give 1.5.
  at = at * (1.0f / static_cast<float>(cells.size()));
  engine::GameObject* v = engine::instantiate(original);
  if (!v) return nullptr;
  v->setActive(true);
  v->transform()->setParent(g.transform(), false);
  v->transform()->setPosition(at);
  const engine::Bounds b = BrixUtils::findObjectBounds(v);
  // The larger side decides the scale, so the candy fits in a square of the given size: 4 by 2
  // with size 2 gives 0.5. The lower clamp avoids a division by zero when the copy has no extent.
  const float m = std::clamp(std::max(b.size.x, b.size.y), 0.0000001f, std::numeric_limits<float>::max());
  const float s = size / m;
  v->transform()->setLocalScale({s, s, s});
  // Set again to replace the floor's depth with the requested one.
  v->transform()->setPosition({at.x, at.y, z});
  showCandy(v, false);
  return v;
}

void BoardLayout::showCandy(engine::GameObject* candy, bool shown) {
  // Switches only the sprite and text components, so a hidden candy keeps its place and stays an
  // active object.
  if (!candy) return;
  for (auto* look : candy->getComponentsInChildren<engine::SpriteRenderer>(true)) look->setEnabled(shown);
  for (auto* text : candy->getComponentsInChildren<engine::TextMesh>(true)) text->setEnabled(shown);
}

void BoardLayout::createHiddenObjects() {
  GameManager* g = manager();
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  auto& placed = WinningConditions::HiddenCandiesLevel;
  // The list is being walked, so survivors are gathered apart and swapped in at the end. Positions
  // and visuals are added together, which keeps entry i of HiddenCandiesLevel matched with entry i
  // of HiddenCandies.
  std::vector<std::vector<CellPos>> kept;
  for (const std::vector<CellPos>& cells : placed) {
    engine::GameObject* v = nullptr;
    // The group's size picks the template: 0 for two cells, 1 for four, 2 for a single one. Any
    // other size gets no visual and is dropped.
    if (g && cells.size() == 2) {
      v = candyVisual(*g, 0, cells, 2, 5);
      // One cell above the other: the candy stands upright.
      if (v && cells[0][0] == cells[1][0]) v->transform()->setLocalEulerAngles({0, 0, 90});
    } else if (g && cells.size() == 4) {
      v = candyVisual(*g, 1, cells, 2, 5);
    } else if (g && cells.size() == 1) {
      v = candyVisual(*g, 2, cells, 1, 5);
      if (v) v->name = "SingleCandy";
    }
    // A candy without a look is no candy: the list and the count leave it out.
    if (!v) {
      vo.HiddenCandiesCount -= 1;
      continue;
    }
    kept.push_back(cells);
    WinningConditions::HiddenCandies.push_back(v);
  }
  placed = std::move(kept);
}

void BoardLayout::createHiddenWords() {
  GameManager* g = manager();
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  // A letter is a character, not a byte: a downloaded word may hold letters of more than one byte.
  const std::vector<std::string> word = engine::characters(WinningConditions::trimWord);
  auto& placed = WinningConditions::HiddenCandiesLevel;
  std::vector<std::vector<CellPos>> kept;
  for (const std::vector<CellPos>& cells : placed) {
    // Letter n of the word goes to the n-th tile made.
    const size_t letter = kept.size();
    engine::GameObject* v = g && cells.size() == 1 && letter < word.size() ? candyVisual(*g, 3, cells, 1, -1) : nullptr;
    if (!v) {
      vo.HiddenCandiesCount -= 1;
      continue;
    }
    // The letter goes on the text of the template's first child. A tile without such a child or
    // text is still kept and counted.
    if (v->transform()->childCount() > 0)
      if (auto* t = v->transform()->children().front()->gameObject()->getComponent<engine::TextMesh>()) {
        t->text = word[letter];
        t->color = {1, 0.92f, 0.016f, 1};
      }
    v->name = "SingleCandy";
    kept.push_back(cells);
    WinningConditions::HiddenCandies.push_back(v);
  }
  placed = std::move(kept);
}
