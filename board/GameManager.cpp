#include "board/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "effects/CustomAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/SpecialFive.h"
#include "kinds/TimerBombPiece.h"
#include "level_screens/TargetPopup.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AudioPlayer.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/NewUserHelp.h"

namespace {

// An entry of a per-board list of the level record, or the fallback when the list is too short.
template <class T>
const T* boardEntry(const std::vector<T>& list, int board) {
  return board >= 0 && board < static_cast<int>(list.size()) ? &list[static_cast<size_t>(board)] : nullptr;
}

}  // namespace

GameManager::GameManager() {
  expose("StartBCheckLooper", &GameManager::StartBCheckLooper);
  expose("checkTheboard", &GameManager::checkTheboard);
  expose("callToNextInstruction", &GameManager::callToNextInstruction);
  expose("helpCompletedEvent", &GameManager::helpCompletedEvent);
  expose("GotoIdle", &GameManager::GotoIdle);
  expose("EndTweeen", &GameManager::EndTweeen);
  expose("DeactivateObj", &GameManager::DeactivateObj);
  exposeRoutine("BoardCheckStart", &GameManager::BoardCheckStart);
}

// ---- creation and start ----

void GameManager::awake() {
  mee = this;
  TimerBombPiece::TimerStop = false;
  panelCount = 1;
  PreGameBoosters();
  setAllXMLValues();
  BrixUtils::gm = this;
  BrixUtils::wc = gameObject()->getComponent<WinningConditions>();
  BrixUtils::vm = gameObject()->getComponent<VisualManager>();
  BrixRelay::onPreGameStart();
  initializeGame();
  preGameSetup();
}

void GameManager::start() {
  PieceTracker::EnemyMove = false;
  startRoutine(makeShuffleFalse(0.01f));
  BrixRelay::onGameStart();
  if (engine::GameObject* marker = selecetedcandyobj.get()) {
    marker->transform()->setLocalScale(marker->transform()->localScale() * 0.8f);
    marker->setActive(false);
  }
  if (engine::GameObject* fox = FoxThings.get()) fox->setActive(false);
  starOne = starTwo = starThree = true;
  if (gameConfigs* config = gameConfigs::mee.get())
    config->runActions(gameConfigs::INGAME_page, TeskLevelParserXML::currentLevel);
}

int GameManager::drawBoosterThreshold(int cells) const {
  // Boosters keep clear of the top ten and the last eight cells. A board of 18 cells or fewer has no such
  // band: there any free cell may take a booster.
  if (cells - 8 <= 10) return 0;
  return engine::Random::range(10, cells - 8);
}

bool GameManager::placeBooster(std::vector<int>& panels, std::vector<int>& pieces, int pieceCode) {
  const size_t n = std::min(panels.size(), pieces.size());
  for (size_t i = static_cast<size_t>(std::max(randompiece, 0)); i < n; ++i)
    if (panels[i] == 0 && pieces[i] == 0) {
      pieces[i] = pieceCode;
      return true;
    }
  return false;
}

void GameManager::PreGameBoosters() {
  elementsAndGlass = TargetPopup::PregameValues;
  if (!elementsAndGlass) return;
  std::vector<int>& panels = (*elementsAndGlass)[0];
  std::vector<int>& pieces = (*elementsAndGlass)[2];
  const int n = static_cast<int>(std::min(panels.size(), pieces.size()));
  struct Booster {
    int (*selected)();
    void (*deduct)();
    int pieceCode;
    bool placed = false;
  };
  Booster boosters[] = {{StoreManager::GET_BOOSTER1_SELECTED, StoreManager::DEDUCT_A_BOOSTER1, 4},
                        {StoreManager::GET_BOOSTER2_SELECTED, StoreManager::DEDUCT_A_BOOSTER2, 2},
                        {StoreManager::GET_BOOSTER3_SELECTED, StoreManager::DEDUCT_A_BOOSTER3, 1}};
  int count = 0;  // failed passes since the last placement
  bool again = true;
  while (again) {
    again = false;
    randompiece = drawBoosterThreshold(n);
    for (size_t b = 0; b < 3 && !again; ++b) {
      Booster& booster = boosters[b];
      if (booster.selected() <= 0) continue;
      if (b > 0) randompiece = drawBoosterThreshold(n);
      if (!booster.placed && placeBooster(panels, pieces, booster.pieceCode)) {
        booster.placed = true;
        booster.deduct();
        TeskLevelParserXML::currentLevelVo().showhelp = 0;
        count = 0;
      }
      if (!booster.placed && count <= 99) {
        ++count;
        again = true;
      }
    }
  }
}

void GameManager::setAllXMLValues() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const int cb = TeskLevelParserXML::currentBoard;
  WinningConditions* goals = gameObject()->getComponent<WinningConditions>();
  BoardLayout* layout = gameObject()->getComponent<BoardLayout>();
  if (goals) goals->isCharGame = false;
  WinningConditions::allowedMoves = vo.moves;
  if (layout && elementsAndGlass) {
    layout->panelArray = (*elementsAndGlass)[0];
    layout->pStrength = (*elementsAndGlass)[1];
    layout->pieceArray = (*elementsAndGlass)[2];
    if (vo.showhelp > 0) layout->colorArray = (*elementsAndGlass)[3];
  }
  NumOfActiveType = vo.activeCandyNums;
  boardWidth = vo.bwidth;
  boardHeight = vo.bheight;
  if (goals) {
    goals->isScoreGame = vo.score > 0;
    if (vo.score > 0) goals->scoreToReach = vo.score;
    if (vo.isGlassToBreak) goals->isClearShadedGame = true;
    goals->isTimerGame = vo.timebase > 0;
    if (vo.timebase > 0) goals->TimeGiven = static_cast<float>(vo.timebase);
    const int* treasures = boardEntry(vo.treasuresCount, cb);
    goals->isTreasureGame = treasures && *treasures >= 1;
    if (goals->isTreasureGame) {
      goals->numOfTreasures = *treasures;
      const int* onStage = boardEntry(vo.treasuresonStage, cb);
      goals->maxOnScreen = onStage ? *onStage : 0;
    }
    const std::vector<int>* targets = boardEntry(vo.collectTargets, cb);
    goals->isGetTypesGame = targets && !targets->empty();
    goals->numToGet = goals->isGetTypesGame ? pushToAry(*targets) : std::vector<int>(12, 0);
    goals->isCharGame = vo.CharCount > 0;
    if (goals->isCharGame) {
      goals->numOfChar = vo.CharCount;
      engine::log::info(" char gameeee " + std::to_string(vo.CharCount));
    }
    goals->ismergeGame = vo.mergeCount > 0;
    if (goals->ismergeGame) goals->numOfmerges = vo.mergeCount;
  }
  if (vo.myBoardGravity == "1")
    currentGravity = Gravity::DOWN;
  else if (vo.myBoardGravity == "2")
    currentGravity = Gravity::UP;
  else if (vo.myBoardGravity == "3")
    currentGravity = Gravity::LEFT;
  else if (vo.myBoardGravity == "4")
    currentGravity = Gravity::RIGHT;
  const bool powerGoal = vo.collectPowerupTargets && !vo.collectPowerupTargets->empty();
  if (goals) {
    goals->isGetPowerUpTypesGame = powerGoal;
    if (powerGoal) goals->numOfPowerupToGet = *vo.collectPowerupTargets;
  }
  if (powerGoal) matchPowerupCount.assign(vo.collectPowerupTargets->size(), 0);
  WinningConditions::PowerupSpawned = vo.PowerupFallTarget;
  WinningConditions::PowerupSpawnedPercentage = vo.PowerupFallPercentage;
}

std::vector<int> GameManager::pushToAry(const std::vector<int>& tempary) {
  std::vector<int> list{0};
  list.insert(list.end(), tempary.begin(), tempary.end());
  while (static_cast<int>(list.size()) < NumOfActiveType) list.push_back(0);
  // Slot 0 never carries a target; the targets land on random slots from 1 up.
  const int n = static_cast<int>(list.size());
  if (n >= 2)
    for (int i = 1; i < n; ++i)
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::range(i, n))]);
  while (list.size() < 13 && n <= 12) list.push_back(0);
  return list;
}

std::vector<engine::Ref<PieceDefinition>> GameManager::kindsOf(engine::GameObject* holder) const {
  std::vector<engine::Ref<PieceDefinition>> out;
  if (holder)
    for (PieceDefinition* k : holder->getComponents<PieceDefinition>()) out.emplace_back(k);
  return out;
}

std::vector<engine::Ref<PanelDefinition>> GameManager::panelKindsOf(engine::GameObject* holder) const {
  std::vector<engine::Ref<PanelDefinition>> out;
  if (holder)
    for (PanelDefinition* k : holder->getComponents<PanelDefinition>()) out.emplace_back(k);
  return out;
}

void GameManager::initializeGame() {
  boxPadding = 1 - paddingPercentage / 100;
  pieceTypes = kindsOf(pieceManager.get());
  panelTypes = panelKindsOf(panelManager.get());
  audioScript = gameObject()->getComponent<AudioPlayer>();
  animScript = gameObject()->getComponent<CustomAnimations>();
  if (CustomAnimations* effects = animScript.get()) {
    effects->usePooling = usingPools;
    effects->cellPosition = [self = engine::Ref<GameManager>(this)](int x, int y) {
      return self ? self->getBoardPosition(x, y) : engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0);
    };
  }
  const size_t w = static_cast<size_t>(std::max(boardWidth, 0)), h = static_cast<size_t>(std::max(boardHeight, 0));
  board.assign(w, std::vector<std::shared_ptr<Board>>(h));
  BombTimer.assign(w, std::vector<int>(h, 0));
  if (boardType != BoardType::Square && boardType != BoardType::Hexagon) return;
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      auto cell = std::make_shared<Board>(this, std::array<int, 2>{x, y}, cellLocalPosition(x, y));
      board[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell;
      cell->setPiece(std::make_shared<GamePiece>(pieceType(0), cell, ranType(), cell->position));
    }
  forEachCell([](Board& c) { c.initNeighbourReferences(); });
}

void GameManager::preGameSetup() {
  eliminatePreStartMatch = TeskLevelParserXML::currentLevelVo().eliminatePreStartMatch;
  BoardLayout* layout = gameObject()->getComponent<BoardLayout>();
  if (layout) layout->setupGamePanels();
  if (eliminatePreStartMatch && NumOfActiveType > 1)
    BoardLayout::rerollPass(boardWidth, boardHeight, [this](int x, int y) { return findPrematches(x, y); });
  if (layout) layout->setupGamePieces();
  makeSpareVisuals();
}

void GameManager::makeSpareVisuals() {
  PieceDefinition* plain = pieceType(0);
  PieceDefinition* character = pieceType(7);
  for (auto& copy : _dummypieces) copy = plain ? engine::instantiate(plain->getSkin(0), {0, -20, 0}) : nullptr;
  for (auto& copy : _dummyClimbingpieces) {
    copy = character ? engine::instantiate(character->getSkin(0), {0, -50, 0}) : nullptr;
    if (engine::GameObject* c = copy.get())
      if (auto* climbing = c->getComponent<engine::Animator>()) climbing->setEnabled(false);
  }
}

int GameManager::ranType() {
  PieceDefinition* plain = pieceType(0);
  const int skins = plain ? static_cast<int>(plain->skin.size()) : 0;
  return engine::Random::range(0, std::min(NumOfActiveType, skins));
}

bool GameManager::findPrematches(int x, int y) {
  BoardLayout* layout = gameObject()->getComponent<BoardLayout>();
  return layout && layout->prematchAt(x, y, false);
}

// ---- loops ----

engine::Routine GameManager::BoardCheckStart(float waitTime) {
  co_await engine::wait(waitTime);
  MinHeight = 0;
  MinWidth = 0;
  MaxHeight = boardHeight;
  MaxWidth = boardWidth;
  Board::IsShuffling = false;
  startRoutine(updater(), "updater");
  startRoutine(boardCheckLooper(), "boardCheckLooper");
}

engine::Routine GameManager::updater() {
  while (gameState != GameState::GameOver) {
    if (!Board::IsShuffling) {
      gravityCheck();
      detectPossibleMoves();
      removeOverlap();
    }
    co_await engine::wait(gameUpdateSpeed);
  }
}

engine::Routine GameManager::boardCheckLooper() {
  if (gameState == GameState::GameOver) co_return;
  co_await engine::wait(matchCheckSpeed);
  while (true) {
    if (!Board::IsShuffling) boardChecker();
    if (gameState == GameState::GameOver) co_return;
    co_await engine::wait(matchCheckSpeed);
  }
}

void GameManager::StartBCheckLooper() { startRoutine(boardCheckLooper(), "boardCheckLooper"); }

void GameManager::checkTheboard() {
  engine::log::info(std::string(toString(gameState)) + " :: " + toString(GameState::GameOver));
  startRoutine(boardCheckLooper(), "boardCheckLooper");
}

engine::Routine GameManager::makeShuffleFalse(float waitTime) {
  co_await engine::wait(waitTime);
  Board::IsShuffling = false;
}

// ---- small operations ----

void GameManager::playerMadeAMove() {
  BrixRelay::isStabled = false;
  PlayerMadeAMoveCheck = true;
  if (movingResetsCombo) BrixRelay::onComboEnd();
  BrixRelay::onPlayerMove();
  notifyBoardHasChanged();
}

void GameManager::MakeitActive(int xPos, int yPos) { startRoutine(activobj(xPos, yPos)); }

engine::Routine GameManager::activobj(int xx, int yy) {
  co_await engine::wait(0.5f);
  if (Board* c = iBoard(xx, yy)) c->isActive = true;
}

engine::Routine GameManager::MakeBoardActive(float, std::weak_ptr<Board> b) {
  // The wait is fixed; the argument does not change it.
  co_await engine::wait(0.15f);
  auto cell = b.lock();
  GamePiece* piece = cell ? cell->piece() : nullptr;
  engine::GameObject* visual = piece ? piece->thisPiece.get() : nullptr;
  if (!visual) co_return;
  engine::TweenEngine::stop(visual);
  visual->transform()->setLocalScale(cell->defaultScale);
  visual->transform()->setLocalEulerAngles({0, 0, 0});
  cell->isActive = true;
}

void GameManager::EndTweeen(engine::GameObject* obj) { DeactivateObj(obj); }

void GameManager::DeactivateObj(engine::GameObject* obj) {
  if (!obj) return;
  engine::Vector3 p = obj->transform()->localPosition();
  obj->transform()->setLocalPosition({p.x, -1000, p.z});
}

void GameManager::callToNextInstruction() {
  if (ButtonsHandler* tutorial = ButtonsHandler::mee.get())
    tutorial->invoke("callnewmessage", NewUserHelp::CurrenthelpNumber == 45 ? 0.8f : 0.4f);
}

void GameManager::notifyBoardHasChanged() {
  checkedPossibleMove = false;
  stopRoutine("suggestPiece");
}

// ---- one pass of each loop ----

void GameManager::gravityCheck() {
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) dropPieces(x, y);
}

void GameManager::dropPieces(int x, int y) {
  Board* cell = iBoard(x, y);
  if (!cell || Board::IsShuffling || !cell->replacementNeeded()) return;
  // Falling and refilling come with gravity; a needy cell waits for them.
}

void GameManager::detectPossibleMoves() {
  if (checkedPossibleMove || isCheckingPossibleMoves) return;
  isCheckingPossibleMoves = true;
  bool settled = true;
  forEachCell([&](Board& c) {
    if (c.isBeingDelayed || c.isFalling || c.isActive) settled = false;
  });
  if (!settled) {
    isCheckingPossibleMoves = false;
    return;
  }
  checkedPossibleMove = true;
  if (!BrixRelay::CanCheckPossibleMatches) {
    forEachCell([](Board& c) { c.isActive = true; });
    BrixRelay::CanCheckPossibleMatches = true;
    checkedPossibleMove = false;
    isCheckingPossibleMoves = false;
    return;
  }
  if (SpecialFive::BoardShouldNotStable) {
    checkedPossibleMove = false;
    isCheckingPossibleMoves = false;
    return;
  }
  BrixRelay::onBoardStabilize();
  PlayerMadeAMoveCheck = false;
  gravityDelayTime = gravityDelayTimeDummy;
  // The search for a possible move, the hint and the shuffle come with them.
  isCheckingPossibleMoves = false;
}

void GameManager::removeOverlap() {
  for (PieceTracker* tracker : gameObject()->getComponentsInChildren<PieceTracker>()) {
    Board* c = iBoard(tracker->arrayRef);
    if (c && c->isFilled() && c->piece()->thisPiece.get() != tracker->gameObject())
      tracker->gameObject()->setActive(false);
  }
}

void GameManager::boardChecker() {
  if (!BrixRelay::CanCheckPossibleMatches) {
    forEachCell([](Board& c) { c.isActive = false; });
    return;
  }
  for (int checkNum = static_cast<int>(pieceTypes.size()) - 1; checkNum >= 0; --checkNum)
    for (int x = 0; x < boardWidth; ++x)
      for (int y = 0; y < boardHeight; ++y) {
        Board* c = iBoard(x, y);
        if (!c) continue;
        if (c->isFilled() && !c->isFalling && c->isActive)
          if (PieceDefinition* kind = pieceType(checkNum); kind && kind->checkPattern(x, y, checkNum))
            c->isActive = false;
        if (checkNum == 0) c->isActive = false;
      }
}

bool GameManager::validateMatch(int checkNum, int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl,
                                BoardList& tlbr) {
  PieceDefinition* kind = pieceType(checkNum);
  // Scoring and clearing an accepted match come with the match check.
  return kind && kind->matchConditions(xPos, yPos, x, y, trbl, tlbr);
}

Board* GameManager::beyond(const Board& cell) const {
  switch (currentGravity) {
    case Gravity::UP:
      return cell.boardEnumToReference(BoardDirection::Top);
    case Gravity::DOWN:
      return cell.boardEnumToReference(BoardDirection::Bottom);
    case Gravity::LEFT:
      return cell.boardEnumToReference(BoardDirection::Left);
    case Gravity::RIGHT:
      return cell.boardEnumToReference(BoardDirection::Right);
  }
  return nullptr;
}

int GameManager::countBlockedUnfilled(int x, int y, bool ignoreTotalCount) {
  Board* cell = iBoard(x, y);
  if (!cell || !cell->panel || !cell->panel->isStealable()) return 0;
  int count = 0;
  for (Board* c = beyond(*cell); c; c = beyond(*c)) {
    if (c->replacementNeeded()) {
      ++count;
      if (ignoreTotalCount && count > 0) return count;
    }
    if (!c->panel || !c->panel->allowsGravity() || !c->panel->isStealable()) return count;
    // A piece already travels through a cell that keeps none.
    if (c->panel->pnd && !c->panel->pnd->hasStartingPiece) --count;
  }
  return count;
}

// ---- geometry ----

Board* GameManager::iBoard(std::array<int, 2> a) const { return iBoard(a[0], a[1]); }

Board* GameManager::iBoard(int x, int y) const {
  if (x < 0 || y < 0 || x >= static_cast<int>(board.size())) return nullptr;
  const auto& column = board[static_cast<size_t>(x)];
  if (y >= static_cast<int>(column.size())) return nullptr;
  return column[static_cast<size_t>(y)].get();
}

engine::Vector3 GameManager::cellLocalPosition(int x, int y) const {
  const float w = static_cast<float>(boardWidth), h = static_cast<float>(boardHeight);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (boardType == BoardType::Hexagon) {
    // Columns stand 0.865 cells apart; even columns sit half a cell above their odd neighbours.
    const float lift = (x % 2 != 0) ? 0.25f : 0.75f;
    return {(fx - w / 2 + 0.5f) * 0.865f * size, (fy - h / 2 + lift) * size, 0};
  }
  return {(fx - w / 2 + 0.5f) * size, (fy - h / 2 + 0.5f) * size, 0};
}

engine::Vector3 GameManager::getBoardPosition(std::array<int, 2> p) const { return getBoardPosition(p[0], p[1]); }

engine::Vector3 GameManager::getBoardPosition(int x, int y) const {
  if (Board* c = iBoard(x, y)) return c->position;
  return transform()->transformPoint(cellLocalPosition(x, y));
}

std::array<int, 2> GameManager::hexUnsquiggleArray(std::array<int, 2> a) { return {a[0], a[0] / 2 + a[1] - a[0]}; }

engine::Vector3 GameManager::hexGetCalcVector(std::array<int, 2> a) {
  const std::array<int, 2> u = hexUnsquiggleArray(a);
  return {static_cast<float>(u[0]), static_cast<float>(u[1]), static_cast<float>(-u[0] - u[1])};
}

int GameManager::boardRadiusDistance(const Board& a, const Board& b) const {
  return boardRadiusDistance(a.arrayRef, b.arrayRef);
}

int GameManager::boardRadiusDistance(std::array<int, 2> a, std::array<int, 2> b) const {
  if (boardType == BoardType::Hexagon) {
    const engine::Vector3 ca = hexGetCalcVector(a), cbv = hexGetCalcVector(b);
    return static_cast<int>(std::max({std::fabs(ca.x - cbv.x), std::fabs(ca.y - cbv.y), std::fabs(ca.z - cbv.z)}));
  }
  const int dx = std::abs(a[0] - b[0]), dy = std::abs(a[1] - b[1]);
  return std::max(dx, std::max(dy, std::abs(dx - dy)));
}

BoardList GameManager::getBoardsFromDistance(const Board& point, int dist) const {
  BoardList out;
  forEachCell([&](Board& c) {
    if (boardRadiusDistance(point, c) == dist) out.push_back(&c);
  });
  return out;
}

BoardList GameManager::getBoardsFromDistance(std::array<int, 2> point, int dist) const {
  Board* p = iBoard(point);
  return p ? getBoardsFromDistance(*p, dist) : BoardList{};
}

BoardList GameManager::getBoardsFromDistance(const Board& point, int distMin, int distMax) const {
  BoardList out;
  for (int d = distMin; d <= distMax; ++d) {
    BoardList ring = getBoardsFromDistance(point, d);
    out.insert(out.end(), ring.begin(), ring.end());
  }
  return out;
}

BoardList GameManager::getBoardsFromDistance(std::array<int, 2> point, int distMin, int distMax) const {
  Board* p = iBoard(point);
  return p ? getBoardsFromDistance(*p, distMin, distMax) : BoardList{};
}

PieceDefinition* GameManager::pieceType(int index) const {
  return index >= 0 && index < static_cast<int>(pieceTypes.size()) ? pieceTypes[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

PanelDefinition* GameManager::panelType(int index) const {
  return index >= 0 && index < static_cast<int>(panelTypes.size()) ? panelTypes[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

void GameManager::forEachCell(const std::function<void(Board&)>& fn) const {
  for (const auto& column : board)
    for (const auto& cell : column)
      if (cell) fn(*cell);
}

void GameManager::resetStatics() {
  mee = nullptr;
  gamePaused = false;
  score = 0;
  scoreToShow = 0;
  moves = 0;
  MinWidth = MaxWidth = MinHeight = MaxHeight = 0;
  starOne = starTwo = starThree = true;
  PlayerMadeAMoveCheck = false;
}
