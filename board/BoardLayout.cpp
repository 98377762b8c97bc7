#include "board/BoardLayout.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BorderController.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/FrostPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"

BoardLayout::BoardLayout() {
  expose("BoxBorder", &BoardLayout::BoxBorder);
  expose("SetMovingBlockList", &BoardLayout::SetMovingBlockList);
  expose("SetFindingCandies", &BoardLayout::SetFindingCandies);
}

GameManager* BoardLayout::manager() const {
  if (GameManager* g = gm.get()) return g;
  return gameObject() ? gameObject()->getComponent<GameManager>() : nullptr;
}

int BoardLayout::codeAt(const std::vector<int>& list, size_t k, int fallback) {
  return k < list.size() ? list[k] : fallback;
}

void BoardLayout::setupGamePanels() {
  GameManager* g = manager();
  if (!g) return;
  if (randomOnStart) randomize();
  pieceScripts = g->pieceTypes;
  panelScripts = g->panelTypes;
  size_t k = 0;
  for (int y = g->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g->boardWidth; ++x, ++k) {
      Board* cell = g->iBoard(x, y);
      if (!cell) continue;
      const int code = codeAt(panelArray, k, 0);
      const int index = kinds::panelKindIndex(code);
      PanelDefinition* kind = index >= 0 && index < static_cast<int>(panelScripts.size())
                                  ? panelScripts[static_cast<size_t>(index)].get()
                                  : nullptr;
      if (!kind) {
        engine::log::warning("panel code " + std::to_string(code) + " names no panel kind: a basic cell instead");
        kind = g->panelType(kinds::kBasicPanel);
      }
      cell->panel = std::make_shared<BoardPanel>(kind, codeAt(pStrength, k, 1) - 1, cell->weak_from_this());
    }
  invoke("BoxBorder", 0.02f);
}

void BoardLayout::BoxBorder() {
  GameManager* g = manager();
  if (!g) return;
  size_t k = 0;
  for (int y = g->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g->boardWidth; ++x, ++k) {
      Board* cell = g->iBoard(x, y);
      if (codeAt(panelArray, k, 0) == 1 || !cell || !cell->panel) continue;
      engine::GameObject* border = engine::instantiate(BorderController::templateName);
      if (!border) return;
      border->transform()->setParent(transform(), false);
      border->transform()->setLocalPosition(BorderController::placeFor(*cell->panel));
      border->transform()->setLocalScale(BorderController::scaleFor(*cell->panel));
      if (auto* frame = border->getComponent<BorderController>()) frame->ShowBox();
      cell->panel->BorderPanel = border;
    }
}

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
      const size_t entry = static_cast<size_t>(x * g->boardHeight + y);
      int a = engine::Random::range(0, kinds);
      const int limit =
          a < static_cast<int>(randomPanelLimit.size()) ? randomPanelLimit[static_cast<size_t>(a)].randomLimit : 0;
      if (a == kinds::kBasicPanel || engine::Random::range(0, 2) == 1 ||
          randomPanelCount[static_cast<size_t>(a)] >= limit) {
        panelArray[entry] = 0;
      } else {
        panelArray[entry] = a;
        ++randomPanelCount[static_cast<size_t>(a)];
      }
      setDefaultStrength(static_cast<int>(entry));
    }
}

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
  const int r = (code + step) % count;
  return r < 0 ? count - 1 : r;
}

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

void BoardLayout::setupGamePieces() {
  GameManager* g = manager();
  if (!g) return;
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const int offset = engine::Random::range(0, 9);
  isManual.assign(static_cast<size_t>(std::max(g->boardWidth, 0)),
                  std::vector<bool>(static_cast<size_t>(std::max(g->boardHeight, 0)), false));
  size_t k = 0;
  for (int y = g->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g->boardWidth; ++x, ++k) {
      Board* cell = g->iBoard(x, y);
      if (!cell) continue;
      auto markManual = [&] { isManual[static_cast<size_t>(x)][static_cast<size_t>(y)] = true; };
      if (const int p = codeAt(pieceArray, k, 0); p != 0) {
        if (p > 0 && p < static_cast<int>(pieceScripts.size()))
          cell->setSpecialPiece(pieceScripts[static_cast<size_t>(p)].get(), codeAt(pStrength, k, 1));
        markManual();
      }
      if (!cell->isFilled() || cell->pd()->isSpecial) continue;
      const int c = codeAt(colorArray, k, 0);
      if (vo.showhelp > 0) {
        if (c != 0) {
          cell->piece()->slotNum = c - 1;
          markManual();
        } else {
          cell->piece()->slotNum = g->ranType();
        }
      } else if (c != 0 && g->NumOfActiveType > 0) {
        cell->piece()->slotNum = (offset + c) % g->NumOfActiveType;
        markManual();
      }
    }
  postPrestartMatch();
}

void BoardLayout::postPrestartMatch() {
  GameManager* g = manager();
  if (!g || !g->eliminatePreStartMatch || g->NumOfActiveType <= 1) return;
  rerollPass(g->boardWidth, g->boardHeight, [this](int x, int y) { return findPrematches(x, y); });
}

bool BoardLayout::findPrematches(int x, int y) { return prematchAt(x, y, true); }

bool BoardLayout::isManualCell(const Board& cell) const {
  const size_t x = static_cast<size_t>(cell.arrayRef[0]), y = static_cast<size_t>(cell.arrayRef[1]);
  return x < isManual.size() && y < isManual[x].size() && isManual[x][y];
}

bool BoardLayout::prematchAt(int x, int y, bool honourManual) {
  GameManager* g = manager();
  Board* cell = g ? g->iBoard(x, y) : nullptr;
  if (!cell || (!honourManual && !cell->isFilled()) || !cell->canBeMatched()) return false;
  const int colour = cell->piece()->slotNum;
  auto run = [&](BoardDirection d) {
    int n = 0;
    for (Board* b : cell->getAllBoardInDirection(d)) {
      if (!b->canBeMatched() || b->piece()->slotNum != colour) break;
      ++n;
    }
    return n;
  };
  BoardDirection found = BoardDirection::None;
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
  Board* pick = cell->getBoardFromDirection(found, 2);
  if (!pickable(pick)) pick = cell->getBoardFromDirection(found, 1);
  if (!pickable(pick)) pick = cell;
  pick->createObject(g->pieceType(kinds::kNormalPiece), g->ranType());
  return true;
}

int BoardLayout::rerollPass(int width, int height, const std::function<bool(int, int)>& check) {
  int checks = 0;
  bool restart = true;
  while (restart) {
    restart = false;
    for (int x = 0; x < width && !restart; ++x)
      for (int y = 0; y < height && !restart; ++y) {
        const bool rerolled = check(x, y);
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

bool BoardLayout::isValidPanel(const Board* cell) { return !isPanelOccupied(cell) && isValidPanel(cell, true); }

bool BoardLayout::isValidPanel(const Board* cell, bool) {
  PanelDefinition* kind = cell && cell->panel ? cell->panel->pnd.get() : nullptr;
  return dynamic_cast<RockPanel*>(kind) || dynamic_cast<FrostPanel*>(kind) || dynamic_cast<ShadedPanel*>(kind);
}
