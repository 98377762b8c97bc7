/*
 * Runs one board from its making to its end. On waking it puts boosters into the level grids,
 * copies the level settings and builds the cells; BoardCheckStart then starts two loops. One fills
 * holes and, once nothing moves, runs the settle and picks a hint or a shuffle; the other looks
 * for patterns on cells marked active. Swaps, falls and timed destruction are routines that reach
 * the loops through cell flags: isActive asks for a pattern check, while isFalling and
 * isBeingDelayed hold the settle back.
 */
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
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/GirlAnimController.h"
#include "effects/PieceDecorations.h"
#include "engine/core/BlockPool.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "goals/GameProgressBar.h"
#include "goals/MultiGameManager.h"
#include "kinds/BasicPanel.h"
#include "kinds/ClimbingPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/NormalPiece.h"
#include "kinds/Pell_charpiece.h"
#include "shell/services/GameFlags.h"
#include "shell/services/AudioClipManager.h"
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
#include "kinds/TreasurePiece.h"
#include "board/ScreenCalls.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioPlayer.h"

// Registers methods under text names, so they can be started by name: increaseScore invokes and
// cancels "GotoIdle" that way. A name here and the string at the call have to stay the same.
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
  // The order below matters. Boosters are written into the level grids before setAllXMLValues
  // copies those grids to the layout, the board's size and colours are read before initializeGame
  // builds cells from them, and preGameSetup needs the finished cells.
  mee = this;
  TimerBombPiece::TimerStop = false;
  BrixRelay::chocolateOldReference.reset();
  // Colour-bomb sequences cut short with the board before cannot hold this one.
  SpecialFive::BoardShouldNotStable.levelStarts();
  panelCount = 1;
  PreGameBoosters();
  setAllXMLValues();
  BrixUtils::setBoardInPlay(this);
  BrixUtils::vm = gameObject()->getComponent<VisualManager>();
  BrixRelay::onPreGameStart();
  initializeGame();
  preGameSetup();
}

void GameManager::start() {
  PieceTracker::EnemyMove = false;
  // While the shuffling flag is up, neither loop does any work. It may still be up from an earlier
  // board, so it is lowered shortly after the start.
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
  // The result is the index where the search for a free cell begins. With 81 cells it lies between
  // 10 and 72, as the upper bound is not drawn; with 19 cells it can only be 10.
  return engine::Random::range(10, cells - 8);
}

// Scans upward from randompiece for the first cell whose panel code and piece code are both 0, and
// writes the piece code there. False means there was no such cell from that index to the end; free
// cells below it are not looked at, so the caller draws a new start and tries again.
bool GameManager::placeBooster(std::vector<int>& panels, std::vector<int>& pieces, int pieceCode) {
  const size_t n = std::min(panels.size(), pieces.size());
  for (size_t i = static_cast<size_t>(std::max(randompiece, 0)); i < n; ++i)
    if (panels[i] == 0 && pieces[i] == 0) {
      pieces[i] = pieceCode;
      return true;
    }
  return false;
}

// Places the boosters the player selected, before the layout reads the grids. Each pass goes
// through the boosters in table order; a failed placement ends the pass and starts another with a
// fresh random start. A booster is deducted only once it has found a cell, so one that never fits
// costs nothing.
void GameManager::PreGameBoosters() {
  elementsAndGlass = PregameBoard::values;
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
  // Each row ties a booster's selection test and its deduction to the piece code it puts on the
  // board.
  Booster boosters[] = {
      {StoreManager::GET_BOOSTER1_SELECTED, StoreManager::DEDUCT_A_BOOSTER1, kinds::kSpecialFive},
      {StoreManager::GET_BOOSTER2_SELECTED, StoreManager::DEDUCT_A_BOOSTER2, kinds::kVerticalPiece},
      {StoreManager::GET_BOOSTER3_SELECTED, StoreManager::DEDUCT_A_BOOSTER3, kinds::kHorizontalPiece}};
  int count = 0;  // failed passes since the last placement
  bool again = true;
  while (again) {
    again = false;
    randompiece = drawBoosterThreshold(n);
    for (size_t b = 0; b < 3 && !again; ++b) {
      Booster& booster = boosters[b];
      if (booster.selected() <= 0) continue;
      // The later boosters draw their own start, so they do not all search from the same cell.
      if (b > 0) randompiece = drawBoosterThreshold(n);
      if (!booster.placed && placeBooster(panels, pieces, booster.pieceCode)) {
        booster.placed = true;
        booster.deduct();
        // Clearing this also has an effect further on: setAllXMLValues hands the colour grid to
        // the layout only while showhelp is above 0, so a level with a placed booster goes without
        // it.
        TeskLevelParserXML::currentLevelVo().showhelp = 0;
        count = 0;
      }
      // Stops the search on a crowded board. With no free cell the count climbs from 0 to 100 over
      // 100 failed tries, after which the booster is passed over and the loop can end. A placement
      // sets the count back to 0 for the boosters after it.
      if (!booster.placed && count <= 99) {
        ++count;
        again = true;
      }
    }
  }
}

// Copies the level record into the layout, the manager and the goal checker. Without pregame grids
// the layout keeps the arrays it has, but sizes, colours and goals are still read.
void GameManager::setAllXMLValues() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const int cb = TeskLevelParserXML::currentBoard;
  WinningConditions* goals = gameObject()->getComponent<WinningConditions>();
  BoardLayout* layout = gameObject()->getComponent<BoardLayout>();
  if (layout && elementsAndGlass) {
    layout->panelArray = (*elementsAndGlass)[0];
    layout->pStrength = (*elementsAndGlass)[1];
    layout->pieceArray = (*elementsAndGlass)[2];
    if (vo.showhelp > 0) layout->colorArray = (*elementsAndGlass)[3];
  }
  NumOfActiveType = vo.activeCandyNums;
  boardWidth = vo.bwidth;
  boardHeight = vo.bheight;
  // The goal checker reads its goals from the record; the colour targets need the colours set above.
  if (goals) goals->readGoalSettings(vo, cb);
  // Gravity is stored as text, "1" to "4" for down, up, left and right. Any other text leaves
  // currentGravity as it was set before.
  if (vo.myBoardGravity == "1")
    currentGravity = Gravity::DOWN;
  else if (vo.myBoardGravity == "2")
    currentGravity = Gravity::UP;
  else if (vo.myBoardGravity == "3")
    currentGravity = Gravity::LEFT;
  else if (vo.myBoardGravity == "4")
    currentGravity = Gravity::RIGHT;
  const bool powerGoal = vo.collectPowerupTargets && !vo.collectPowerupTargets->empty();
  // One counter per power-up target, all starting at zero. A level without such targets does not
  // touch the list.
  if (powerGoal) matchPowerupCount.assign(vo.collectPowerupTargets->size(), 0);
}

// Spreads target numbers over the colour slots at random. With {5, 3} and five active colours the
// list grows to {0, 5, 3, 0, 0}, then slots 1 to 4 are shuffled and zeros are added up to 13
// entries. A list that already has 13 or more entries is returned without padding.
std::vector<int> GameManager::pushToAry(const std::vector<int>& tempary) {
  std::vector<int> list{0};
  list.insert(list.end(), tempary.begin(), tempary.end());
  while (static_cast<int>(list.size()) < NumOfActiveType) list.push_back(0);
  // Slot 0 never carries a target; the targets land on random slots from 1 up.
  const int n = static_cast<int>(list.size());
  // Each slot from 1 up swaps with a random slot at or after itself, which makes all orders of the
  // targets equally likely. Starting at 1 is what keeps the leading zero in place.
  if (n >= 2)
    for (int i = 1; i < n; ++i)
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::range(i, n))]);
  while (list.size() < 13 && n <= 12) list.push_back(0);
  return list;
}

// Collects the piece kinds in the order the holder lists its components. pieceType uses the kind
// codes as positions in this list, so reordering the components would change what each code means.
// Without a holder the list is empty and each lookup gives null.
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

// Builds the kind lists, the effect hooks and the grid of cells. The kinds come first, since each
// new piece below is given the plain kind and a colour limited by that kind's skins.
void GameManager::initializeGame() {
  boxPadding = 1 - paddingPercentage / 100;
  pieceTypes = kindsOf(pieceManager.get());
  panelTypes = panelKindsOf(panelManager.get());
  audioScript = gameObject()->getComponent<AudioPlayer>();
  animScript = gameObject()->getComponent<CustomAnimations>();
  if (CustomAnimations* effects = animScript.get()) {
    effects->usePooling = usingPools;
    // The callback holds a reference that turns null when the manager goes. It then answers with
    // the bare grid coordinates, so an effect that outlives the board still gets a position.
    effects->cellPosition = [self = engine::Ref<GameManager>(this)](int x, int y) {
      return self ? self->getBoardPosition(x, y) : engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0);
    };
  }
  // A negative size is raised to 0 before the cast; as an unsigned number it would become enormous
  // and the grid could not be allocated.
  const size_t w = static_cast<size_t>(std::max(boardWidth, 0)), h = static_cast<size_t>(std::max(boardHeight, 0));
  board.assign(w, std::vector<std::shared_ptr<Board>>(h));
  BombTimer.assign(w, std::vector<int>(h, 0));
  if (boardType != BoardType::Square && boardType != BoardType::Hexagon) return;
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      auto cell = engine::detail::makePooled<Board>(this, std::array<int, 2>{x, y}, cellLocalPosition(x, y));
      board[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell;
      // Each cell begins with a plain piece of a random colour, so there is a piece on it before
      // the layout step sets the board up.
      cell->setPiece(engine::detail::makePooled<GamePiece>(pieceType(kinds::kNormalPiece), cell, ranType(), cell->position));
    }
  // Done in a second pass because a cell's right and upper neighbours do not exist yet while the
  // first pass is making it.
  forEachCell([](Board& c) { c.initNeighbourReferences(); });
}

// Panels are laid out first, then colours that would already form a match are drawn again, and the
// pieces are set up last. With a single active colour the redraw is skipped, as there is no other
// colour to draw.
void GameManager::preGameSetup() {
  eliminatePreStartMatch = TeskLevelParserXML::currentLevelVo().eliminatePreStartMatch;
  BoardLayout* layout = gameObject()->getComponent<BoardLayout>();
  if (layout) layout->setupGamePanels();
  // The layout is looked up once for the pass, not again for each cell it checks.
  if (eliminatePreStartMatch && NumOfActiveType > 1)
    BoardLayout::rerollPass(boardWidth, boardHeight,
                            [layout](int x, int y) { return layout && layout->prematchAt(x, y, false); });
  if (layout) layout->setupGamePieces();
  makeSpareVisuals();
}

void GameManager::makeSpareVisuals() {
  // The copies are made on first use (spareCopy): many levels fly few of them, or none.
  for (auto& copy : _dummypieces) copy = nullptr;
  for (auto& copy : _dummyClimbingpieces) copy = nullptr;
  // Clearing these flags together with the references lets each slot make its copy once more for
  // this board.
  plainCopyMade_.fill(false);
  climbingCopyMade_.fill(false);
}

engine::GameObject* GameManager::plainCopy(size_t slot) {
  return spareCopy(_dummypieces, plainCopyMade_, slot, kinds::kNormalPiece, -20, false);
}

engine::GameObject* GameManager::climbingCopy(size_t slot) {
  return spareCopy(_dummyClimbingpieces, climbingCopyMade_, slot, kinds::kPell_charpiece, -50, true);
}

// Gives the spare visual of a slot, making it when first asked for and parking it at height
// parkedY. The result is null for a slot past the ring, for a missing kind and for a copy that has
// since been destroyed, so callers must test it.
engine::GameObject* GameManager::spareCopy(SpareRing& ring, std::array<bool, kSpareCopies>& made, size_t slot,
                                           int kindCode, float parkedY, bool still) {
  if (slot >= ring.size()) return nullptr;
  engine::Ref<engine::GameObject>& copy = ring[slot];
  // Made once a slot: a copy destroyed since is not made again.
  if (made[slot]) return copy.get();
  // Marked before the copy is made, so a slot whose kind is missing is not tried again at each
  // call.
  made[slot] = true;
  PieceDefinition* kind = pieceType(kindCode);
  copy = kind ? engine::instantiate(kind->getSkin(0), {0, parkedY, 0}) : nullptr;
  if (engine::GameObject* c = copy.get(); c && still) {
    // A parked character keeps still until it flies.
    if (auto* climbing = c->getComponent<engine::Animator>()) climbing->setEnabled(false);
    if (auto* moves = c->getComponent<climbingPieceAnimation>()) moves->setEnabled(false);
  }
  return copy.get();
}

// Draws a colour slot that is both active in the level and has a skin: with six active colours and
// five skins, the result is 0 to 4.
int GameManager::ranType() {
  PieceDefinition* plain = pieceType(kinds::kNormalPiece);
  const int skins = plain ? static_cast<int>(plain->skin.size()) : 0;
  return engine::Random::range(0, std::min(NumOfActiveType, skins));
}

bool GameManager::findPrematches(int x, int y) {
  BoardLayout* layout = gameObject()->getComponent<BoardLayout>();
  return layout && layout->prematchAt(x, y, false);
}

// ---- loops ----

engine::Routine GameManager::BoardCheckStart(float waitTime) {
  // The shared bounds are set to this board's size only after the wait, and the shuffling flag is
  // lowered before the loops start, or their first ticks would pass without doing anything.
  boardCheckStarted = true;
  co_await engine::wait(waitTime);
  MinHeight = 0;
  MinWidth = 0;
  MaxHeight = boardHeight;
  MaxWidth = boardWidth;
  Board::IsShuffling = false;
  // A further start (a help closing after the goal hint, a board coming back) restarts the loops: the
  // running ones stop first, so one gravity loop and one match-check loop run whatever started them.
  stopRoutine("updater");
  stopRoutine("boardCheckLooper");
  startRoutine(updater(), "updater");
  startRoutine(boardCheckLooper(), "boardCheckLooper");
}

// Gravity goes first in a tick. The cells it begins to fill carry the delayed or falling flag by
// the time detectPossibleMoves asks whether the board is at rest, so a board with holes being
// filled is not taken for a settled one. The loop ends for good at GameOver; a new start is needed
// after that.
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
    // The check runs before the state is tested, so a game that ends during the wait still gets
    // one last pass over its marked cells.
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

// Lowers the shuffling flag after a wait, which lets both loops work again. resetBoard uses it
// with a wait long enough for the visuals to return to their cells.
engine::Routine GameManager::makeShuffleFalse(float waitTime) {
  co_await engine::wait(waitTime);
  Board::IsShuffling = false;
}

// ---- small operations ----

void GameManager::playerMadeAMove() {
  // With isStabled down, the goal checker cannot end the level until the board has settled again.
  // PlayerMadeAMoveCheck stays up through the next settle, where it lets blocks, chocolate and
  // climbing pieces take their step, and detectPossibleMoves then lowers it. Clearing
  // shuffleGaveUp allows a new shuffle, since the move may have changed what is possible.
  BrixRelay::isStabled = false;
  shuffleGaveUp = false;
  PlayerMadeAMoveCheck = true;
  if (movingResetsCombo) BrixRelay::onComboEnd();
  BrixRelay::onPlayerMove();
  notifyBoardHasChanged();
}

// Marks the cell for a pattern check half a second later. The cell is looked up by position after
// the wait, so a position off the board does nothing.
void GameManager::MakeitActive(int xPos, int yPos) { startRoutine(activobj(xPos, yPos)); }

// Replaces the panel of a cell while the game runs; its piece and the old panel's visuals go
// first. Strength counts from 1 for the caller and from 0 in the panel, so 1 is stored as 0. An
// unknown position or panel number changes nothing.
void GameManager::CreatePanelDynamic(int x, int y, int panelNo, int strength, bool inTarget) {
  Board* c = iBoard(x, y);
  PanelDefinition* kind = panelType(panelNo);
  if (!c || !kind) return;
  if (GamePiece* p = c->piece()) p->removePiece();
  if (c->panel) c->panel->destroyPanels();
  // The new panel starts with no kind, so setType runs only its creation hook: a panel that is made is not
  // destroyed, and counts against no goal and no achievement.
  c->panel = engine::detail::makePooled<BoardPanel>(nullptr, strength - 1, c->weak_from_this());
  c->panel->setType(kind, strength - 1);
  if (engine::GameObject* front = c->panel->frontPanel.get()) {
    // The new front grows from nothing to its fitted size in a quarter of a second. The fitted
    // scale is read before it is zeroed, and z is kept.
    const engine::Vector3 fitted = front->transform()->localScale();
    front->transform()->setLocalScale({0, 0, fitted.z});
    engine::TweenEngine::scale(front, fitted, 0.25f);
  }
  if (!inTarget) {
    // The flag sits on the kind, which the panels of that kind share, and not on this one panel.
    // BrixRelay::chocolateCreated reads it to hold back growth, and clears it.
    kind->IsJustCreated = true;
  } else if (panelNo == kinds::kChocolatePanel) {
    std::vector<int>& counts = TeskLevelParserXML::currentLevelVo().ChocolateCount;
    // The counts are kept one place up: board 0 uses entry 1, the same entry
    // BrixRelay::CheckChocolateIncrease reads. The list is lengthened with zeros when it is too
    // short.
    const size_t at = static_cast<size_t>(std::max(0, MultiGameManager::ActiveBoard + 1));
    if (counts.size() <= at) counts.resize(at + 1, 0);
    counts[at] += 1;
    WinningConditions::TotalChocolates += 1;
    if (WinningConditions* goals = WinningConditions::obj.get())
      if (engine::TextMesh* t = goals->ChocolateCountText.get()) t->text = std::to_string(WinningConditions::TotalChocolates);
  }
}

void GameManager::CreatePanelDynamic(Board& b, int panelNo, int strength) {
  CreatePanelDynamic(b.arrayRef[0], b.arrayRef[1], panelNo, strength, true);
}

// Tells whether a cell may be turned into another panel. CreatePanelDynamic removes the piece on
// the cell, so timer bombs, character pieces, treasures and climbing pieces rule it out. The cell
// must also have a plain panel and a piece with a visual; a piece without a kind does not stand in
// the way.
bool GameManager::CanCovertToPanel(int x, int y) const {
  Board* c = iBoard(x, y);
  GamePiece* p = c ? c->piece() : nullptr;
  if (!p || !p->thisPiece) return false;
  if (!c->panel || !dynamic_cast<BasicPanel*>(c->panel->pnd.get())) return false;
  PieceDefinition* kind = p->pd.get();
  if (!kind) return true;
  return !dynamic_cast<TimerBombPiece*>(kind) && !dynamic_cast<Pell_charpiece*>(kind) &&
         !dynamic_cast<TreasurePiece*>(kind) && !dynamic_cast<ClimbingPiece*>(kind);
}

engine::Routine GameManager::activobj(int xx, int yy) {
  co_await engine::wait(0.5f);
  if (Board* c = iBoard(xx, yy)) c->isActive = true;
}

engine::Routine GameManager::MakeBoardActive(float, std::weak_ptr<Board> b) {
  // The wait is fixed; the argument does not change it.
  co_await engine::wait(0.15f);
  // The piece is looked up after the wait, so whichever visual is on the cell by then has its
  // tweens stopped and its scale and angle put back. Without a visual the cell is not marked
  // active.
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

// Moves the object far below the board, keeping x and z. It stays switched on, so its components
// go on running.
void GameManager::DeactivateObj(engine::GameObject* obj) {
  if (!obj) return;
  engine::Vector3 p = obj->transform()->localPosition();
  obj->transform()->setLocalPosition({p.x, -1000, p.z});
}

void GameManager::callToNextInstruction() {
  if (ScreenCalls::nextInstruction) ScreenCalls::nextInstruction();
}

// To be called after any change to the pieces. Clearing checkedPossibleMove makes the next tick of
// updater ask again whether the board rests. It also ends a hint: one still waiting is stopped
// here, and one already pulsing sees the cleared flag in suggestPieceScaler.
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
  // Raised before the routine starts, because movePieces may wait for the gravity delay first and
  // the board must not count as settled in that time.
  cell->isBeingDelayed = true;
  if (newPieceMode == NewPieceMethod::Appear)
    startRoutine(appearModePieces(x, y));
  else
    startRoutine(movePieces(x, y));
}

void GameManager::detectPossibleMoves() {
  // The first flag says this rest has been dealt with already. The second stays up during a
  // shuffle, from the moment it is ordered until resetBoard has re-coloured the pieces, so no
  // second shuffle can be started meanwhile.
  if (checkedPossibleMove || isCheckingPossibleMoves) return;
  isCheckingPossibleMoves = true;
  bool settled = true;
  // A piece waiting for its delayed destroy is about to leave a hole: the board is not at rest until it has
  // gone and the hole has filled.
  forEachCell([&](Board& c) {
    if (c.isBeingDelayed || c.isFalling || c.isActive || (c.piece() && c.piece()->markedForDestroy)) settled = false;
  });
  if (!settled) {
    isCheckingPossibleMoves = false;
    return;
  }
  // Set before the settle hooks run. If one of them changes the board through
  // notifyBoardHasChanged, the flag is cleared again and the board is examined once more; setting
  // it after the hooks would lose that change.
  checkedPossibleMove = true;
  // While pattern checks are switched off, boardChecker wipes the marks. Once the board rests,
  // checks are switched on again with all cells marked, and the settle is left for a later tick,
  // after those checks have had their chance.
  if (!BrixRelay::CanCheckPossibleMatches) {
    forEachCell([](Board& c) { c.isActive = true; });
    BrixRelay::CanCheckPossibleMatches = true;
    checkedPossibleMove = false;
    isCheckingPossibleMoves = false;
    return;
  }
  // A running colour-bomb sequence holds the settle back. Both flags are lowered so that the next
  // tick asks again.
  if (SpecialFive::BoardShouldNotStable) {
    checkedPossibleMove = false;
    isCheckingPossibleMoves = false;
    return;
  }
  BrixRelay::onBoardStabilize();
  // The settle rules read this flag, so it is lowered only after they have run. Without this, the
  // next settle would treat the same move as a new one.
  PlayerMadeAMoveCheck = false;
  // movePieces sets the delay to zero once a cell has waited it out; the full delay comes back
  // here for the next round of falls.
  gravityDelayTime = gravityDelayTimeDummy;
  suggestedBoards.clear();
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      Board* c = iBoard(x, y);
      if (c && c->isFilled() && c->panel && c->panel->isSwitchable() && checkNeighbourMatch(c, c->piece()->slotNum))
        suggestedBoards.push_back(c->weak_from_this());
    }
  if (suggestedBoards.empty()) {
    // No piece has a move. The board is shuffled only while the level is undecided and the player
    // may move; in the other cases checkedPossibleMove stays up, so nothing is tried again until
    // the board changes.
    WinningConditions* goals = WinningConditions::inPlay();
    // A shuffle that found no colours with a move is not repeated until the board changes.
    if (gameState != GameState::GameActive || (goals && goals->isGameOver) || !canMove || shuffleGaveUp) {
      isCheckingPossibleMoves = false;
      return;
    }
    // Raised here and not in the routine, so gravity and pattern checks stop at once, including
    // the rest of this tick.
    Board::IsShuffling = true;
    startRoutine(resetBoard(), "resetBoard");
    return;
  }
  suggestedPieces.clear();
  // One of the movable pieces is picked at random for the hint. Its resting scale is kept, since
  // the pulse is measured from it and the end of the hint restores it.
  const int a = engine::Random::range(0, static_cast<int>(suggestedBoards.size()));
  if (auto hinted = suggestedBoards[static_cast<size_t>(a)].lock()) {
    suggestedPieces.emplace_back(hinted->piece()->thisPiece);
    pieceOriginalSize = hinted->defaultScale;
  }
  suggestedBoards.clear();
  startRoutine(suggestPiece(), "suggestPiece");
  isCheckingPossibleMoves = false;
}

// True when the tracker's cell holds a piece whose visual is another object, which means the
// tracker's own visual was left behind. An empty cell does not count, so a visual over a hole is
// not removed.
bool GameManager::overlapping(const PieceTracker& tracker) const {
  Board* c = iBoard(tracker.arrayRef);
  return c && c->isFilled() && c->piece()->thisPiece.get() != tracker.gameObject();
}

void GameManager::removeOverlap() {
  // Nearly every tick finds no visual left over a cell: the live trackers on this board are checked first,
  // and only when one is left over is the board's tree walked, in its order, to take them away.
  engine::GameObject* root = gameObject();
  if (!root->activeInHierarchy()) return;
  bool any = false;
  for (const PieceTracker* tracker : PieceTracker::all()) {
    const engine::GameObject* g = tracker->gameObject();
    if (!g || !g->activeInHierarchy() || !g->transform()->isChildOf(root->transform())) continue;
    if ((any = overlapping(*tracker))) break;
  }
  if (!any) return;
  for (PieceTracker* tracker : root->getComponentsInChildren<PieceTracker>()) {
    if (!overlapping(*tracker)) continue;
    engine::GameObject* left = tracker->gameObject();
    // A pooled visual goes back to its pool; any other is only hidden.
    if (engine::SpawnPool* pool = engine::PoolManager::poolOf(left))
      pool->despawn(left);
    else
      left->setActive(false);
  }
}

void GameManager::boardChecker() {
  if (!BrixRelay::CanCheckPossibleMatches) {
    forEachCell([](Board& c) { c.isActive = false; });
    return;
  }
  // Only a cell marked active is checked for a pattern, and only a check marks cells: with none marked
  // the passes below would change nothing.
  bool anyActive = false;
  checkedCells_.clear();
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y)
      if (Board* c = iBoard(x, y)) {
        checkedCells_.push_back({c, x, y});
        anyActive = anyActive || c->isActive;
      }
  if (!anyActive) return;
  // A pass per kind over the cells in x-major order; a check may mark other cells, which later cells of the
  // pass and later passes then see. The cells themselves live as long as the board.
  for (int checkNum = static_cast<int>(pieceTypes.size()) - 1; checkNum >= 0; --checkNum) {
    // Kinds run from the highest index down to 0. A cell whose pattern is accepted loses its mark,
    // so kinds with higher codes get the first claim and the later ones pass it by. Pass 0 clears
    // the marks that remain, also those of cells still falling; such a cell is marked again when
    // its piece lands.
    PieceDefinition* kind = pieceType(checkNum);
    // Most kinds are not made by matches: their pass would check nothing and, but for the last, change nothing.
    // (The check reads the kind from the board in play, which a check of an earlier pass may have changed.)
    GameManager* inPlay = kind ? kind->gm() : nullptr;
    PieceDefinition* checked = inPlay ? inPlay->pieceType(checkNum) : nullptr;
    if (!checked || !checked->createdByMatch) {
      if (checkNum == 0)
        for (const CheckedCell& at : checkedCells_) at.cell->isActive = false;
      continue;
    }
    for (const CheckedCell& at : checkedCells_) {
      Board* c = at.cell;
      // The flags first: most cells are not marked, and the filled test reads the piece.
      if (c->isActive && !c->isFalling && c->isFilled() && kind->checkPattern(at.x, at.y, checkNum))
        c->isActive = false;
      if (checkNum == 0) c->isActive = false;
    }
  }
}

// ---- matches and score ----

bool GameManager::validateMatch(int checkNum, int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl,
                                BoardList& tlbr) {
  // Asks the kind whether the four lists form its pattern and, if so, scores and clears their
  // cells. The lists belong to the caller and come back empty after a match; on false this method
  // has not cleared them.
  PieceDefinition* kind = pieceType(checkNum);
  if (!kind || !kind->matchConditions(xPos, yPos, x, y, trbl, tlbr)) return false;
  const int num = kind->scorePerCube;
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::MatchSound);
  increaseCombo();
  // The pattern scores once here and each cleared cell scores again. With a scorePerCube of 6 and
  // three destructible cells in a list that is 60 points for the match and 60 for each cell, 240
  // in all.
  increaseScore(num, xPos, yPos);
  const bool active = gameState == GameState::GameActive;
  const std::array<BoardList*, 4> lists{&x, &y, &trbl, &tlbr};
  for (BoardList* list : lists) {
    bool crosses = false;
    for (BoardList* other : lists)
      if (other != list && other->size() > 1) crosses = true;
    // A list of three or more cells waits for timeValidateMatch before it is destroyed. A list of
    // two does so only when another list also has at least two, as at a corner. Shorter lists, and
    // all lists once the level is no longer active, are cleared at once.
    const bool delayed = active && (list->size() > 2 || (list->size() == 2 && crosses));
    // Cells are looked up again by position: clearing one may not invalidate the others.
    std::vector<std::array<int, 2>> cells;
    for (Board* b : *list) cells.push_back(b->arrayRef);
    for (const auto& at : cells) {
      Board* b = iBoard(at);
      if (!b) continue;
      if (delayed) {
        // The cell must not be checked again while it waits for its end, and the delayed flag
        // keeps the board from settling around it.
        b->isActive = false;
        b->isBeingDelayed = true;
        startRoutine(destroyInTimeRoutine(b->weak_from_this(), timeValidateMatch, num, true));
      } else {
        splashFromHere(at);
        b->destroyBox();
        increaseScore(num, at);
      }
    }
  }
  x.clear();
  y.clear();
  trbl.clear();
  tlbr.clear();
  return true;
}

void GameManager::increaseCombo() {
  ++currentCombo;
  BrixRelay::onCombo();
  if (maxCombo < currentCombo) maxCombo = currentCombo;
}

void GameManager::increaseScore(int num, int, int) {
  // Adds ten points per unit: a num of 6 gives 60. The two position arguments have no effect here.
  // The points count even when there is no progress bar; only the bar's fill and the stars need
  // it.
  num = BrixRelay::onScoreIssue(num);
  // The idle call comes 2 s after the last score: a long cascade keeps one call pending, not one per gain.
  cancelInvoke("GotoIdle");
  invoke("GotoIdle", 2);
  score += static_cast<float>(num * 10);
  scoreToShow += num * 10;
  // A level without a star score lights no star (it used to light all three at the first score).
  const float fraction = GameProgressBar::fillFor(score, TeskLevelParserXML::currentLevelVo().starsScoreNumber);
  GameProgressBar* bar = GameProgressBar::Instance();
  if (!bar) return;
  if (engine::Image* fill = bar->ProgressBarImage.get()) fill->fillAmount = fraction;
  // A set flag means the star is still to be lit. All three are tested at each gain, so a large
  // gain can light several in one call, and clearing the flag keeps a star from being shown twice.
  bool* flags[] = {&starOne, &starTwo, &starThree};
  for (int i = 0; i < 3; ++i)
    if (fraction >= kStarFractions[static_cast<size_t>(i)] && *flags[i]) {
      bar->ShowStar(i);
      *flags[i] = false;
    }
}

void GameManager::increaseScore(int num, std::array<int, 2> a) { increaseScore(num, a[0], a[1]); }

// ---- timed destruction ----

void GameManager::destroyInTime(std::array<int, 2> a, float delay, int mScore) {
  // In this family of overloads the cell is hit at once, and the delay only says how long it stays
  // held afterwards. Passing waitToDestroy as true, which the full form allows, moves the hit to
  // the end of the delay.
  destroyInTime(iBoard(a), delay, mScore, false);
}
void GameManager::destroyInTime(int x, int y, float delay, int mScore) {
  destroyInTime(iBoard(x, y), delay, mScore, false);
}
void GameManager::destroyInTime(GamePiece* gp, float delay, int mScore) {
  destroyInTime(gp ? gp->cell() : nullptr, delay, mScore, false);
}
void GameManager::destroyInTime(Board* cell, float delay, int mScore, bool waitToDestroy) {
  if (cell) startRoutine(destroyInTimeRoutine(cell->weak_from_this(), delay, mScore, waitToDestroy));
}
void GameManager::destroyInTime2(std::array<int, 2> a, float delay, int mScore) {
  destroyInTime2(iBoard(a), delay, mScore);
}
void GameManager::destroyInTime2(Board* cell, float delay, int mScore) {
  if (cell) startRoutine(destroyInTimeRoutine2(cell->weak_from_this(), delay, mScore));
}
void GameManager::destroyInTimeMarked(std::array<int, 2> a, float delay, int mScore) {
  destroyInTimeMarked(a[0], a[1], delay, mScore);
}
// This family follows the piece and not the cell: a piece that moves during the delay is destroyed
// where it then stands.
void GameManager::destroyInTimeMarked(int x, int y, float delay, int mScore) {
  startRoutine(destroyInTimeMarkedRoutine(x, y, delay, mScore));
}
void GameManager::destroyInTimeMarked(GamePiece* gp, float delay, int mScore) {
  if (Board* c = gp ? gp->cell() : nullptr) destroyInTimeMarked(c->arrayRef, delay, mScore);
}
void GameManager::destroyInTimeMarked(Board* cell, float delay, int mScore) {
  if (cell) destroyInTimeMarked(cell->arrayRef, delay, mScore);
}

// One hit on a cell, shared by the timed routines. A locked panel takes the hit alone and its
// piece stays. Otherwise the panel is hit here only when it is not destructible, then the
// neighbours are splashed and the cell is cleared. The splash comes before destroyBox because it
// needs the colour of the piece still on the cell.
void GameManager::timedDestroyStep(Board& b, int m) {
  if (b.isFilled() && b.pd()->isDestructible) increaseScore(m, b.arrayRef);
  if (b.panel && dynamic_cast<LockedPanel*>(b.panel->pnd.get())) {
    b.panelHit();
    return;
  }
  if (!b.panel || !b.panel->isDestructible()) b.panelHit();
  splashFromHere(b.arrayRef);
  b.destroyBox();
}

// Holds the cell for the delay and hits it at the start or at the end of it, depending on
// waitToDestroy. The weak handle means a board that is taken down during the wait is simply left
// alone.
engine::Routine GameManager::destroyInTimeRoutine(std::weak_ptr<Board> cell, float delay, int m, bool waitToDestroy) {
  if (auto b = cell.lock()) b->isBeingDelayed = true;
  if (!waitToDestroy)
    if (auto b = cell.lock()) timedDestroyStep(*b, m);
  co_await engine::wait(delay);
  auto b = cell.lock();
  if (!b) co_return;
  b->isBeingDelayed = false;
  if (waitToDestroy) timedDestroyStep(*b, m);
}

engine::Routine GameManager::destroyInTimeRoutine2(std::weak_ptr<Board> cell, float delay, int m) {
  // The hit comes after the delay and the hold lasts eight delays more: with 0.1 the cell is hit
  // at 0.1 s and its flag is lowered at 0.9 s. This routine does not raise the flag itself.
  co_await engine::wait(delay);
  if (auto b = cell.lock()) timedDestroyStep(*b, m);
  co_await engine::wait(8 * delay);
  if (auto b = cell.lock()) b->isBeingDelayed = false;
}

engine::Routine GameManager::destroyInTimeMarkedRoutine(int x, int y, float delay, int m) {
  Board* c = iBoard(x, y);
  if (!c) co_return;
  if (!c->isFilled()) c->isFalling = false;
  std::shared_ptr<GamePiece> p = c->pieceHandle();
  if (!p) co_return;
  // The mark keeps detectPossibleMoves from calling the board settled, and the disabled tracker
  // makes draggedFromHere refuse the piece, so the player cannot swap it away while it waits for
  // its end.
  p->markedForDestroy = true;
  if (engine::GameObject* v = p->thisPiece.get())
    if (auto* tracker = v->getComponent<PieceTracker>()) tracker->setEnabled(false);
  // The strong handle is let go before the wait, so the routine does not keep alive a piece that
  // something else removes in the meantime.
  std::weak_ptr<GamePiece> piece = p;
  p.reset();
  co_await engine::wait(delay);
  auto held = piece.lock();
  // The cell is asked from the piece again, as it may have fallen elsewhere during the delay.
  Board* now = held ? held->cell() : nullptr;
  if (!now) co_return;
  if (now->isFilled()) increaseScore(m, now->arrayRef);
  now->destroyMarked();
  if (!now->panel || !now->panel->isDestructible()) now->panelHit();
}

// Destroys nothing itself: it holds the cell for 0.2 s, which keeps the board from settling for
// that time.
void GameManager::DestroyBoard(std::array<int, 2> a) {
  if (Board* c = iBoard(a)) startRoutine(holdCell(c->weak_from_this(), 0.2f));
}

engine::Routine GameManager::holdCell(std::weak_ptr<Board> cell, float time) {
  if (auto b = cell.lock()) b->isBeingDelayed = true;
  co_await engine::wait(time);
  if (auto b = cell.lock()) b->isBeingDelayed = false;
}

void GameManager::DestroyItPell(std::shared_ptr<GamePiece> pcc) { startRoutine(destPell(pcc)); }

engine::Routine GameManager::destPell(std::weak_ptr<GamePiece> pcc) {
  co_await engine::wait(1.3f);
  auto p = pcc.lock();
  if (!p || !p->thisPiece) co_return;
  // The name and the flag let a colour bomb lose its kind while the board winds down.
  p->thisPiece->name = "splaa";
  p->destroy(true);
}

void GameManager::lockJustCreated(int x, int y, float time) { startRoutine(lockJustCreatedRoutine(x, y, time)); }

// Protects a fresh piece for a while by setting its justCreated flag and taking the mark off its
// cell. When the time is up the flag is cleared and the cell the piece then stands on is marked
// for a check, which need not be the one it was made on.
engine::Routine GameManager::lockJustCreatedRoutine(int x, int y, float time) {
  Board* c = iBoard(x, y);
  if (!c || !c->isFilled()) co_return;
  std::weak_ptr<GamePiece> piece = c->pieceHandle();
  c->piece()->justCreated = true;
  c->isActive = false;
  co_await engine::wait(time);
  auto p = piece.lock();
  if (!p) co_return;
  p->justCreated = false;
  if (Board* now = p->cell()) now->isActive = true;
}

void GameManager::mergePieces(std::array<int, 2> a, std::array<int, 2> b, bool both) {
  mergePieces(a[0], a[1], b[0], b[1], both);
}
void GameManager::mergePieces(int posX1, int posY1, int posX2, int posY2, bool both) {
  startRoutine(mergePiecesRoutine(posX1, posY1, posX2, posY2, both));
}

void GameManager::exchangePieces(Board& a, Board& b) {
  // Both handles are taken before either cell is written; otherwise the first write would drop a
  // piece the second still needs. Only the cells' contents change here, the visuals are moved by
  // the caller.
  std::shared_ptr<GamePiece> pa = a.pieceHandle(), pb = b.pieceHandle();
  a.setPiece(pb);
  b.setPiece(pa);
}

// Exchanges two pieces without asking for a line and without counting a move. The piece arriving
// at the second cell slides there; the other slides only when both is true.
engine::Routine GameManager::mergePiecesRoutine(int posX1, int posY1, int posX2, int posY2, bool both) {
  Board* c1 = iBoard(posX1, posY1);
  Board* c2 = iBoard(posX2, posY2);
  if (!c1 || !c2) co_return;
  c1->isFalling = c2->isFalling = true;
  exchangePieces(*c1, *c2);
  // Each tracker is pointed at the new cell of its piece. With the old cell still in it,
  // overlapping would find the other piece's visual there, and removeOverlap could take this one
  // away as a leftover.
  for (Board* c : {c1, c2})
    if (engine::GameObject* v = c->piece() ? c->piece()->thisPiece.get() : nullptr)
      if (auto* tracker = v->getComponent<PieceTracker>()) tracker->arrayRef = c->arrayRef;
  if (both) c1->applyTweening(gemSwitchSpeed);
  c2->applyTweening(gemSwitchSpeed);
  std::weak_ptr<Board> w1 = c1->weak_from_this(), w2 = c2->weak_from_this();
  co_await engine::wait(gemSwitchSpeed);
  for (auto& w : {w1, w2})
    if (auto c = w.lock()) c->isFalling = false;
}

void GameManager::splashFromHere(std::array<int, 2> a) { splashFromHere(a[0], a[1]); }

void GameManager::splashFromHere(int x, int y) {
  Board* c = iBoard(x, y);
  if (!c) return;
  // Passes the colour of this cell's piece to each neighbour. The piece is looked up anew for each
  // of them, so if it goes midway the remaining neighbours get no splash.
  for (Board* n : c->neighbours())
    if (c->piece() && c->piece()->thisPiece) n->SplashDamage(c->piece()->slotNum);
}

// ---- gravity and refill ----

Board* GameManager::beyond(const Board& cell, Gravity gravity) const {
  // One step the way pieces fall, so under DOWN it gives the cell below. The null at the board's
  // edge is what ends the walks built on it.
  switch (gravity) {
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

Board* GameManager::beyond(const Board& cell) const { return beyond(cell, currentGravity); }

GameManager::FallStep GameManager::gravitySource(Board& t) const {
  using D = BoardDirection;
  const bool hex = boardType == BoardType::Hexagon;
  // Describes a fall into cell t: the cell a piece comes from, the offset used when a new one must
  // be spawned, and three directions. Their order is relied on elsewhere: the first two are the
  // sides tried by landslideSource, the third is the fall itself. Under DOWN on a square board
  // that is a source at the top and the directions left, right, bottom.
  FallStep step;
  auto from = [&](D d) {
    step.source = t.boardEnumToReference(d);
    return std::move(step);
  };
  switch (currentGravity) {
    case Gravity::UP:
      step.offset = {0, size, 0};
      step.directions =
          hex ? std::vector<D>{D::TopLeft, D::TopRight, D::Top} : std::vector<D>{D::Left, D::Right, D::Top};
      return from(D::Bottom);
    case Gravity::DOWN:
      step.offset = {0, -size, 0};
      step.directions = hex ? std::vector<D>{D::BottomLeft, D::BottomRight, D::Bottom}
                            : std::vector<D>{D::Left, D::Right, D::Bottom};
      return from(D::Top);
    case Gravity::LEFT:
      step.offset = {-size, 0, 0};
      if (!hex) {
        step.directions = {D::Top, D::Bottom, D::Left};
        return from(D::Right);
      }
      // Hexagon cells have no neighbour straight to the left or right, so a sideways fall picks
      // one of the two diagonals at random, and its last direction continues on the diagonal
      // opposite the source.
      if (engine::Random::range(0, 2) == 1) {
        step.directions = {D::Top, D::Bottom, D::BottomLeft};
        return from(D::TopRight);
      }
      step.directions = {D::Top, D::Bottom, D::TopLeft};
      return from(D::BottomRight);
    case Gravity::RIGHT:
      step.offset = {size, 0, 0};
      if (!hex) {
        step.directions = {D::Top, D::Bottom, D::Right};
        return from(D::Left);
      }
      if (engine::Random::range(0, 2) == 1) {
        step.directions = {D::Top, D::Bottom, D::BottomRight};
        return from(D::TopLeft);
      }
      step.directions = {D::Top, D::Bottom, D::TopRight};
      return from(D::BottomLeft);
  }
  return step;
}

bool GameManager::qualifiesAsSource(Board* c) const { return c && !c->causesLandslideEffect() && c->allowGravity(); }

// Finds a piece for t when the cell it would come from lets none through. Under DOWN with s at
// (3,5) the sides (2,5) and (4,5) are tried first. If (3,3) also needs a piece, t moves on to
// (3,3) and the sides (2,4) and (4,4) are tried, and so on down. t is changed for the caller; when
// no side qualifies, s itself is returned.
Board* GameManager::landslideSource(Board* s, const std::vector<BoardDirection>& dirs, Board*& t) const {
  Board* a = s->boardEnumToReference(dirs[0]);
  Board* b = s->boardEnumToReference(dirs[1]);
  if (qualifiesAsSource(a)) return a;
  if (qualifiesAsSource(b)) return b;
  // Failing both, the cells below take their piece diagonally from beside the cell above them.
  for (Board* c = s->boardEnumToReference(dirs[2]); c; c = c->boardEnumToReference(dirs[2])) {
    Board* e = c->boardEnumToReference(dirs[2]);
    if (!e || !e->replacementNeeded()) break;
    t = e;
    if (Board* side = c->boardEnumToReference(dirs[0]); qualifiesAsSource(side)) return side;
    if (Board* side = c->boardEnumToReference(dirs[1]); qualifiesAsSource(side)) return side;
  }
  return s;
}

engine::Routine GameManager::movePieces(int x, int y) {
  Board* t = iBoard(x, y);
  if (!t) co_return;
  // A cell that has come to rest lets the player see the hole for a moment before it refills. The
  // first cell to finish waiting sets the delay to zero, so falls that start later in the same
  // cascade go without a pause.
  if (delayedGravity && t->mustWait) {
    std::weak_ptr<Board> held = t->weak_from_this();
    co_await engine::wait(gravityDelayTime);
    gravityDelayTime = 0;
    if (held.expired()) co_return;
  }
  t->mustWait = false;
  t->isBeingDelayed = false;
  const FallStep step = gravitySource(*t);
  // Left for the routines still falling: they continue along the fall direction stored last.
  gravityVector = step.offset;
  bd = step.directions;
  Board* s = step.source;
  // No cell lies on the source side, so this is where new pieces enter the board.
  if (!s) {
    startRoutine(spawnNew(t->arrayRef[0], t->arrayRef[1], gravityVector));
    co_return;
  }
  if (s->causesLandslideEffect()) s = landslideSource(s, step.directions, t);
  // A source that may not let its piece go leaves the hole open. The cell still needs a piece, so
  // a later tick tries again.
  if (!s->allowGravity()) co_return;
  // A piece object may still be on the cell. Its kind is taken off first, so there is none for
  // destroyCall to work with.
  if (GamePiece* left = t->piece()) {
    left->pd = nullptr;
    left->destroyCall();
  }
  t->setPiece(s->pieceHandle());
  s->setPiece(nullptr);
  startRoutine(animateMove(t->arrayRef[0], t->arrayRef[1]));
  // The emptied source asks for its own piece straight away, so the hole travels back towards the
  // entry side without waiting for the next tick.
  dropPieces(s->arrayRef[0], s->arrayRef[1]);
}

engine::Routine GameManager::animateMove(int x, int y) {
  Board* t = iBoard(x, y);
  if (!t) co_return;
  t->isFalling = true;
  // The drop speed is the duration of one step. With acceleration it is divided by the number of
  // holes ahead: 0.3 s with three holes becomes 0.1 s. The floor of 1 matters, as the count can be
  // zero or even negative.
  const int distance = countBlockedUnfilled(x, y, false);
  const float dropSpeed = acceleratedVelocity ? gravityDropSpeed / static_cast<float>(std::max(distance, 1))
                                              : gravityDropSpeed;
  t->applyTweening(dropSpeed);
  notifyBoardHasChanged();
  std::weak_ptr<Board> held = t->weak_from_this();
  co_await engine::wait(dropSpeed);
  auto c = held.lock();
  if (!c) co_return;
  c->isFalling = false;
  c->isActive = true;
  // With no holes ahead the piece has landed: the next refill of this cell waits for the gravity
  // delay, and the drop sound plays. With holes ahead the next cell along the fall is asked to
  // take the piece on.
  if (distance <= 0) {
    c->mustWait = true;
    if (pieceDropExtraEffect) c->applyTweeningAfterEffects(0, {});
    if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Drop);
    co_return;
  }
  if (bd.size() > 2)
    if (Board* n = c->boardEnumToReference(bd[2])) dropPieces(n->arrayRef[0], n->arrayRef[1]);
}

PieceDefinition* GameManager::spawnKind(int x, int y, int& skin) {
  // Kinds are asked in list order and the first to accept wins, so a kind early in the list can
  // keep later ones from spawning. The answer may be a different kind from the one asked, and the
  // skin comes from that one. When none accepts, a plain piece of a random colour is used.
  for (auto& ref : pieceTypes)
    if (PieceDefinition* kind = ref.get())
      if (PieceDefinition* chosen = kind->chanceToSpawnThis(x, y)) {
        skin = chosen->skinToUseDuringSpawn(x, y);
        return chosen;
      }
  skin = ranType();
  return pieceType(kinds::kNormalPiece);
}

engine::Routine GameManager::appearModePieces(int x, int y) {
  Board* t = iBoard(x, y);
  if (!t) co_return;
  std::weak_ptr<Board> held = t->weak_from_this();
  // The flag dropPieces raised is lowered only at the end, so the cell holds the settle through
  // both waits. The kind is chosen after the first wait, just before the piece appears.
  t->isFalling = true;
  co_await engine::wait(appearModeDelay);
  if (auto c = held.lock()) {
    int skin = 0;
    PieceDefinition* kind = spawnKind(x, y, skin);
    c->spawnNewAppear(kind, appearModeSpeed, skin);
  }
  notifyBoardHasChanged();
  co_await engine::wait(appearModeSpeed);
  if (auto c = held.lock()) {
    c->isFalling = false;
    c->isBeingDelayed = false;
  }
}

engine::Routine GameManager::spawnNew(int x, int y, engine::Vector3 spawnPoint) {
  Board* t = iBoard(x, y);
  if (!t) co_return;
  t->isFalling = true;
  // Counted before the new piece is made, and used as in animateMove: more holes ahead make for a
  // quicker step, and a piece that still has some ahead is passed on after it.
  const int distance = countBlockedUnfilled(x, y, false);
  const float dropSpeed = acceleratedVelocity ? gravityDropSpeed / static_cast<float>(std::max(distance, 1))
                                              : gravityDropSpeed;
  int skin = 0;
  PieceDefinition* kind = spawnKind(x, y, skin);
  t->spawnNew(kind, spawnPoint, dropSpeed, skin);
  notifyBoardHasChanged();
  std::weak_ptr<Board> held = t->weak_from_this();
  co_await engine::wait(dropSpeed);
  auto c = held.lock();
  if (!c) co_return;
  c->isFalling = false;
  c->isActive = true;
  // The cell where pieces enter gets this flag even if its piece falls on, unlike in animateMove,
  // where only a landing sets it.
  c->mustWait = true;
  if (distance > 0) {
    if (bd.size() > 2)
      if (Board* n = c->boardEnumToReference(bd[2])) dropPieces(n->arrayRef[0], n->arrayRef[1]);
  } else if (pieceDropExtraEffect) {
    c->applyTweeningAfterEffects(0, {});
  }
}

// Counts the holes ahead along the fall, looking past filled cells: two holes with a filled cell
// between them count 2. A cell is counted before its panel is tested, so a hole on a blocking
// panel still counts, but nothing behind it does. With ignoreTotalCount the walk ends at the first
// hole.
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

// A similar count that also starts at 1 when boardA is given and empty. Under DOWN the first cell
// counts as soon as it holds no piece, even if it asks for none. Only panels whose piece cannot be
// taken stop the walk.
int GameManager::countUnfilled(int x, int y, bool ignoreTotalCount, Board* boardA) {
  Board* cell = iBoard(x, y);
  if (!cell) return 0;
  int count = boardA && !boardA->isFilled() ? 1 : 0;
  bool first = true;
  for (Board* c = beyond(*cell); c; c = beyond(*c), first = false) {
    const bool needs = c->replacementNeeded() || (first && currentGravity == Gravity::DOWN && !c->isFilled());
    if (needs) {
      ++count;
      if (ignoreTotalCount) return count;
    }
    if (!c->panel || !c->panel->isStealable()) break;
  }
  return count;
}

// The yes-or-no form of countUnfilled, with the same rule for the first cell. A position off the
// board answers true, and so does a cell at the edge with nothing beyond it.
bool GameManager::checkAllfilled(int x, int y) {
  Board* cell = iBoard(x, y);
  if (!cell) return true;
  bool first = true;
  for (Board* c = beyond(*cell); c; c = beyond(*c), first = false) {
    if (c->replacementNeeded() || (first && currentGravity == Gravity::DOWN && !c->isFilled())) return false;
    if (!c->panel || !c->panel->isStealable()) break;
  }
  return true;
}

// Counts only the unbroken row of holes next to the cell and stops at the first cell that needs
// nothing, where countUnfilled would look past it.
int GameManager::emptyBoxesBeyond(int x, int y) {
  Board* cell = iBoard(x, y);
  int count = 0;
  for (Board* c = cell ? beyond(*cell) : nullptr; c && c->replacementNeeded(); c = beyond(*c)) ++count;
  return count;
}

// ---- swaps ----

bool GameManager::combinePair(Board& a, Board& b, bool execute) {
  // Asks whether two pieces have an effect together: first both kinds, then both kinds again with
  // the pieces themselves. The first to accept ends the search, so with execute set only one
  // effect is accepted. With execute false it is just a question, which is how the hint search
  // uses it.
  PieceDefinition* ka = a.pd();
  PieceDefinition* kb = b.pd();
  if (!ka || !kb) return false;
  const int x1 = a.arrayRef[0], y1 = a.arrayRef[1], x2 = b.arrayRef[0], y2 = b.arrayRef[1];
  return ka->powerMatched(x1, y1, x2, y2, execute, ka, kb) || kb->powerMatched(x1, y1, x2, y2, execute, kb, ka) ||
         ka->powerMatched(a.arrayRef, b.arrayRef, execute, a.piece(), b.piece()) ||
         kb->powerMatched(a.arrayRef, b.arrayRef, execute, b.piece(), a.piece());
}

void GameManager::draggedFromHere(std::array<int, 2> pos, std::array<int, 2> partner) {
  // canMove is down while a failed swap slides back. Under moveOnlyAfterSettle a drag also has to
  // wait until the board's current rest has been examined.
  if ((moveOnlyAfterSettle && !checkedPossibleMove) || !canMove) return;
  if (partner[0] < 0 || partner[1] < 0 || partner[0] >= boardWidth || partner[1] >= boardHeight) return;
  Board* a = iBoard(pos);
  Board* b = iBoard(partner);
  if (!a || !b || !a->panel || !b->panel || !a->panel->isSwitchable() || !b->panel->isSwitchable()) return;
  if (a->isFalling || !a->isFilled() || b->isFalling || !b->isFilled()) return;
  for (Board* c : {a, b}) {
    engine::GameObject* v = c->piece()->thisPiece.get();
    auto* tracker = v ? v->getComponent<PieceTracker>() : nullptr;
    // A disabled tracker marks a piece that must not be dragged, such as one waiting in
    // destroyInTimeMarkedRoutine.
    if (tracker && !tracker->enabled()) return;
  }
  // A pair with a combined effect needs no line: it acts at once, without the swap slide, and
  // counts as a move.
  if (combinePair(*a, *b, true)) {
    moves += 1;
    playerMadeAMove();
    return;
  }
  startRoutine(switchPositions(pos[0], pos[1], partner[0], partner[1]));
}

// Swaps the pieces first and judges afterwards: the lines are sought with both pieces on their new
// cells. Without a line the swap is undone, unless a free switch is in use.
engine::Routine GameManager::switchPositions(int posX1, int posY1, int posX2, int posY2) {
  Board* c1 = iBoard(posX1, posY1);
  Board* c2 = iBoard(posX2, posY2);
  if (!c1 || !c2) co_return;
  Board::setDelaycount = 0;
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::SwitchDrop);
  // The falling flag keeps the match loop from clearing a line while the pieces are still sliding,
  // and refuses another drag of these cells.
  c1->isFalling = c2->isFalling = true;
  exchangePieces(*c1, *c2);
  c1->applyTweening(gemSwitchSpeed);
  c2->applyTweening(gemSwitchSpeed);
  std::weak_ptr<Board> w1 = c1->weak_from_this(), w2 = c2->weak_from_this();
  co_await engine::wait(gemSwitchSpeed);
  auto b1 = w1.lock(), b2 = w2.lock();
  if (!b1 || !b2) co_return;
  const int t1 = b1->piece() ? b1->piece()->slotNum : -1;
  const int t2 = b2->piece() ? b2->piece()->slotNum : -1;
  static constexpr Check kOrder[] = {Check::UP,      Check::DOWN,     Check::LEFT,       Check::RIGHT,
                                     Check::TopLeft, Check::TopRight, Check::BottomLeft, Check::BottomRight};
  bool line = false;
  // Each direction value leaves out one arm of the search, and the answers are joined. On a square
  // board the diagonal values leave out none, so both full axes through each cell are covered.
  for (Check d : kOrder) line = line || checkThisPosition(posX1, posY1, t1, d);
  for (Check d : kOrder) line = line || checkThisPosition(posX2, posY2, t2, d);
  // The falling flags are left up on purpose of the slide back: revertMove lowers them when the
  // pieces have returned.
  if (!line && !ExtraPack::Switchfreely) {
    startRoutine(revertMove(posX1, posY1, posX2, posY2));
    co_return;
  }
  b1->isFalling = b2->isFalling = false;
  b1->isActive = b2->isActive = true;
  if (line) {
    Pell_charpiece::switchChar = true;
    moves += 1;
    playerMadeAMove();
    if (!ExtraPack::Switchfreely) co_return;
    // A free switch that made a line still counts a move, but the flag is lowered again so the
    // settle does not run its per-move rules, and one switch is taken from the pack unless
    // EnemyMove is set.
    PlayerMadeAMoveCheck = false;
    gravityDelayTime = gravityDelayTimeDummy;
    if (!PieceTracker::EnemyMove) ExtraPack::takeOne(5);
    endFreeSwap();
    co_return;
  }
  // A free swap stands without a line and counts no move.
  if (!PieceTracker::EnemyMove) {
    engine::GameObject* v1 = b1->piece() ? b1->piece()->thisPiece.get() : nullptr;
    engine::GameObject* v2 = b2->piece() ? b2->piece()->thisPiece.get() : nullptr;
    if (CustomAnimations* hand = CustomAnimations::Instance(); hand && v1 && v2)
      hand->startRoutine(hand->HandAnimSwitchFree(v1->transform()->position(), v2->transform()->position()));
    ExtraPack::takeOne(5);
  }
  PieceTracker::EnemyMove = false;
  Pell_charpiece::switchChar = false;
  playerMadeAMove();
  // playerMadeAMove raised this flag. Lowering it keeps chocolate from growing and blocks and
  // climbing pieces from stepping, so a free switch without a line costs the player nothing on the
  // board.
  PlayerMadeAMoveCheck = false;
  gravityDelayTime = gravityDelayTimeDummy;
  endFreeSwap();
}

void GameManager::endFreeSwap() {
  commonCodeForPowerUps();
  StoreManager::saveBoosterArray(ExtraPack::powerPacks);
  if (ExtraPack* packs = ExtraPack::mee.get(); packs && packs->specialPacks_txt.size() > 5)
    if (engine::TextMesh* label = packs->specialPacks_txt[5].get()) {
      // The label shows what is left: 3 gives "3", while 0, or a pack list too short to have the
      // entry, gives "+".
      const int left = ExtraPack::powerPacks.size() > 5 ? ExtraPack::powerPacks[5] : 0;
      label->text = left <= 0 ? "+" : std::to_string(left);
    }
  ExtraPack::Switchfreely = false;
  // The free switch is spent with its swap: the next touch starts an ordinary drag.
  if (Extrapack_btns::selectedPowerIs == StoreManager::FREESWITCH) Extrapack_btns::selectedPowerIs = "None";
}

void GameManager::commonCodeForPowerUps() {
  if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightDownToNorm();
  if (ExtraPack* packs = ExtraPack::mee.get()) packs->updatePowerpackText();
  Extrapack_btns::clearSelections();
}

engine::Routine GameManager::revertMove(int posX1, int posY1, int posX2, int posY2) {
  Board* c1 = iBoard(posX1, posY1);
  Board* c2 = iBoard(posX2, posY2);
  if (!c1 || !c2) co_return;
  WinningConditions* goals = gameObject()->getComponent<WinningConditions>();
  if (goals && goals->isGirlCharacter)
    if (GirlAnimController* girl = GirlAnimController::Instance()) girl->PlayAnim(GirlStates::WrongMove);
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::WrongMove);
  // Blocks new drags, and a shuffle as well, until both pieces are back.
  canMove = false;
  exchangePieces(*c1, *c2);
  c1->applyTweening(gemSwitchSpeed);
  c2->applyTweening(gemSwitchSpeed);
  std::weak_ptr<Board> w1 = c1->weak_from_this(), w2 = c2->weak_from_this();
  co_await engine::wait(gemSwitchSpeed);
  for (auto& w : {w1, w2})
    if (auto c = w.lock()) {
      // Both cells are marked for a check once the falling flag is down, as something around them
      // may have changed during the two slides.
      c->isFalling = false;
      c->isActive = true;
    }
  canMove = true;
}

int GameManager::runFrom(Board& cell, BoardDirection d, int mType) const {
  // Walked cell by cell: a run ends at its first cell of another colour, well before the board's edge.
  int n = 0;
  // The starting cell is not counted, so a line of three shows up as runs that add up to 2.
  for (Board* b = cell.boardEnumToReference(d); b; b = b->boardEnumToReference(d)) {
    if (!b->canBeMatched(true) || b->piece()->slotNum != mType) break;
    ++n;
  }
  return n;
}

// Tells whether a piece of colour mType would complete a line on this cell if it came in moving in
// direction dir. The arm pointing back to where it came from is left out, because that cell still
// holds the piece itself. Coming up with one match to the left and one to the right gives 2 and is
// a line; a match below would not count.
bool GameManager::checkThisPosition(int xPos, int yPos, int mType, Check dir) {
  using D = BoardDirection;
  Board* t = iBoard(xPos, yPos);
  if (!t || !t->isFilled() || !t->panel || !t->panel->isSwitchable()) return false;
  int c = 0;
  if (dir != Check::UP) c += runFrom(*t, D::Bottom, mType);
  if (dir != Check::DOWN) c += runFrom(*t, D::Top, mType);
  if (c >= 2) return true;
  if (boardType != BoardType::Hexagon) {
    int h = 0;
    if (dir != Check::RIGHT) h += runFrom(*t, D::Left, mType);
    if (dir != Check::LEFT) h += runFrom(*t, D::Right, mType);
    return h >= 2;
  }
  // A hexagon board has two slanted axes besides the vertical one. Each must reach 2 by itself;
  // runs on different axes are not added together.
  int i = 0;
  if (dir != Check::TopLeft) i += runFrom(*t, D::BottomRight, mType);
  if (dir != Check::BottomRight) i += runFrom(*t, D::TopLeft, mType);
  if (i >= 2) return true;
  int j = 0;
  if (dir != Check::TopRight) j += runFrom(*t, D::BottomLeft, mType);
  if (dir != Check::BottomLeft) j += runFrom(*t, D::TopRight, mType);
  return j >= 2;
}

bool GameManager::checkThisPosition(Board* cell, int type, Check dir) {
  if (!cell || !cell->isFilled()) return false;
  return checkThisPosition(cell->arrayRef[0], cell->arrayRef[1], type, dir);
}

// Asks whether swapping these two would set off a combined effect, without setting it off.
bool GameManager::specialToPosition(Board* cell, Board* origin) {
  if (!cell || !origin || !cell->isFilled() || !origin->isFilled() || cell->isFalling || !cell->panel ||
      !cell->panel->isSwitchable())
    return false;
  return combinePair(*origin, *cell, false);
}

// ---- possible moves, hint and shuffle ----

bool GameManager::checkNeighbourMatch(Board* temp, int type) {
  using D = BoardDirection;
  // Tells whether moving this piece one step in some direction would do anything. A kind that is
  // not plain is first tried for a combined effect with each neighbour. Lines are then sought for
  // kinds not marked special, pairing each neighbour with the check of the same name so that the
  // way back is left out.
  if (!temp || !temp->piece()) return false;
  PieceDefinition* kind = temp->piece()->pd.get();
  const bool hex = boardType == BoardType::Hexagon;
  if (boardType != BoardType::Square && !hex) return false;
  static const std::vector<std::pair<D, Check>> square = {
      {D::Top, Check::UP}, {D::Bottom, Check::DOWN}, {D::Left, Check::LEFT}, {D::Right, Check::RIGHT}};
  static const std::vector<std::pair<D, Check>> hexagon = {{D::Top, Check::UP},           {D::Bottom, Check::DOWN},
                                                           {D::TopLeft, Check::TopLeft},   {D::TopRight, Check::TopRight},
                                                           {D::BottomLeft, Check::BottomLeft},
                                                           {D::BottomRight, Check::BottomRight}};
  const auto& around = hex ? hexagon : square;
  if (!engine::componentAs<NormalPiece>(kind))
    for (const auto& [d, check] : around)
      if (specialToPosition(temp->boardEnumToReference(d), temp)) return true;
  if (!kind || kind->isSpecial) return false;
  for (const auto& [d, check] : around)
    if (checkThisPosition(temp->boardEnumToReference(d), type, check)) return true;
  return false;
}

// Judges by the pieces' colour numbers, not their visuals; that is what lets drawShuffleColours
// test a draw before anything is shown.
bool GameManager::hasPossibleMove() {
  bool found = false;
  forEachCell([&](Board& c) {
    if (!found && c.isFilled() && c.panel && c.panel->isSwitchable())
      found = checkNeighbourMatch(&c, c.piece()->slotNum);
  });
  return found;
}

engine::Routine GameManager::suggestPiece() {
  co_await engine::wait(suggestionTimer);
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Hint);
  if (GameFlags::IsHelpShowing) co_return;
  for (const auto& ref : suggestedPieces) {
    engine::GameObject* v = ref.get();
    if (!v) continue;
    // The tween's callback holds references that turn null, so neither the manager nor the visual
    // has to outlive it. The pulse runs between 0.8 and 1.2 times the resting width until
    // suggestPieceScaler stops it.
    engine::Ref<engine::GameObject> go = v;
    engine::Ref<GameManager> self = this;
    engine::TweenEngine::value(v, pieceOriginalSize.x * 0.8f, pieceOriginalSize.x * 1.2f, 0.5f)
        .setLoop(engine::LoopType::PingPong, -1)
        .setOnUpdate([self, go](float val) {
          if (self) self->suggestPieceScaler(val, go.get());
        });
  }
}

void GameManager::suggestPieceScaler(float val, engine::GameObject* go) {
  if (!go) return;
  if (checkedPossibleMove) {
    go->transform()->setLocalScale({val, val, 1});
    return;
  }
  // The board changed since the pick: the hint ends itself.
  engine::TweenEngine::stop(go);
  go->transform()->setLocalScale(pieceOriginalSize);
  go->transform()->setLocalEulerAngles({0, 0, 0});
  BrixUtils::autoScalePadded(go);
}

// Only plain pieces are re-coloured, and some tagged visuals are left out even then. A piece
// without a visual has no tag, so it is judged by its kind alone.
bool GameManager::qualifiesForShuffle(const Board& c) const {
  GamePiece* p = c.piece();
  if (!p || !dynamic_cast<NormalPiece*>(p->pd.get())) return false;
  engine::GameObject* v = p->thisPiece.get();
  const std::string tag = v ? v->tag : std::string();
  return tag != "banana" && tag != "banana2" && tag != "Pell_char" && tag != "BombTile";
}

// Draws a colour for each given cell until some move exists on the whole board, and returns the
// colours in the order of the cells. If the last attempt also fails, its colours are returned
// anyway and shuffleGaveUp stops detectPossibleMoves from ordering a new shuffle for the same
// board.
std::vector<int> GameManager::drawShuffleColours(const std::vector<Board*>& cells) {
  std::vector<int> before, drawn(cells.size(), 0);
  for (Board* c : cells) before.push_back(c->piece()->slotNum);
  // Colours are tried on the pieces' numbers only; the visuals change when each cell is re-coloured.
  for (int attempt = 0; attempt < kMaxShuffleDraws; ++attempt) {
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->piece()->slotNum = drawn[i] = ranType();
    if (hasPossibleMove()) {
      shuffleGaveUp = false;
      break;
    }
    shuffleGaveUp = attempt + 1 == kMaxShuffleDraws;
  }
  if (shuffleGaveUp) engine::log::warning("shuffle: no colours with a move found; the board waits for a change");
  // The old numbers go back so that each piece's number fits the visual still shown, until
  // resetBoard re-colours its cell.
  for (size_t i = 0; i < cells.size(); ++i) cells[i]->piece()->slotNum = before[i];
  return drawn;
}

engine::Routine GameManager::resetBoard() {
  BrixRelay::onNoMoreMoves();
  co_await engine::wait(noMoreMoveResetTime);
  // Clears checkedPossibleMove, so the board is examined again once the shuffle is over.
  notifyBoardHasChanged();
  noOfShufflePieces = 0;
  forEachCell([&](Board& c) { noOfShufflePieces += qualifiesForShuffle(c) ? 1 : 0; });
  if (MultiGameManager* multi = MultiGameManager::mee.get()) {
    const int at = MultiGameManager::ActiveBoard;
    if (at >= 0 && at < static_cast<int>(multi->GmWConditionsList.size()))
      if (WinningConditions* goals = multi->GmWConditionsList[static_cast<size_t>(at)].get())
        goals->animateShuffleBox();
  }
  co_await engine::wait(0.3f);
  if (CustomAnimations* effects = animScript.get()) effects->doAnim(animType::NOMOREMOVES, 0, 0, -1);
  std::vector<Board*> cells;
  forEachCell([&](Board& c) {
    if (qualifiesForShuffle(c)) cells.push_back(&c);
  });
  const std::vector<int> colours = drawShuffleColours(cells);
  // The whole plan is drawn before the first cell changes, as the colours were tested together. It
  // holds weak handles because the loop below waits between cells.
  std::vector<std::pair<std::weak_ptr<Board>, int>> plan;
  for (size_t i = 0; i < cells.size(); ++i) plan.emplace_back(cells[i]->weak_from_this(), colours[i]);
  for (auto& [cell, colour] : plan) {
    auto c = cell.lock();
    // Tested before and after the short wait, since the piece can change in between. The strong
    // handle is dropped first so that the wait does not keep the cell alive.
    if (!c || !qualifiesForShuffle(*c)) continue;
    c.reset();
    co_await engine::wait(0.02f);
    if (auto now = cell.lock(); now && qualifiesForShuffle(*now)) now->reset(pieceType(kinds::kNormalPiece), colour);
  }
  // The loops resume once the last re-coloured visual is back on its cell: past 50 pieces its way out and
  // back takes longer than the usual 3.1 s, and a board that settled before would take a swap (or clear a
  // line) while visuals of its last cells are still flying back.
  startRoutine(makeShuffleFalse(std::max(3.1f, Board::shuffleEffectSeconds(noOfShufflePieces))));
  CustomAnimations* effects = CustomAnimations::Instance();
  if (engine::GameObject* rotator = effects ? effects->ShuffleRotator.get() : nullptr) rotator->setActive(true);
  BrixRelay::onComboEnd();
  BrixRelay::onBoardReset();
  // Lets detectPossibleMoves run again, though updater calls it only after the shuffling flag is
  // down.
  isCheckingPossibleMoves = false;
  co_await engine::wait(1.5f);
  // Fetched again after the wait, as the effects object may have gone by then.
  effects = CustomAnimations::Instance();
  if (engine::GameObject* rotator = effects ? effects->ShuffleRotator.get() : nullptr) rotator->setActive(false);
}

// ---- geometry ----

Board* GameManager::iBoard(std::array<int, 2> a) const { return iBoard(a[0], a[1]); }

// Gives null for a position off the board, which callers throughout rely on when they step past an
// edge. It tests the grid itself and not boardWidth and boardHeight, so it also holds before the
// cells are made.
Board* GameManager::iBoard(int x, int y) const {
  if (x < 0 || y < 0 || x >= static_cast<int>(board.size())) return nullptr;
  const auto& column = board[static_cast<size_t>(x)];
  if (y >= static_cast<int>(column.size())) return nullptr;
  return column[static_cast<size_t>(y)].get();
}

// Places the cells around the board object's own origin. On a square board nine cells wide, column
// 4 lies at 0 and column 0 at four cell sizes to the left; with eight columns, column 0 lies at
// 3.5.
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
  // A position without a cell still gets a place, worked out as if the grid went on.
  if (Board* c = iBoard(x, y)) return c->position;
  return transform()->transformPoint(cellLocalPosition(x, y));
}

// Turns the zigzag columns into straight slanted axes, on which hexagon distances can be taken.
// The halving drops the remainder: (2,2) becomes (2,1) and (3,2) becomes (3,0).
std::array<int, 2> GameManager::hexUnsquiggleArray(std::array<int, 2> a) { return {a[0], a[0] / 2 + a[1] - a[0]}; }

engine::Vector3 GameManager::hexGetCalcVector(std::array<int, 2> a) {
  const std::array<int, 2> u = hexUnsquiggleArray(a);
  // The third coordinate makes the three add up to zero, so a step to a neighbour changes two of
  // them by one and leaves the third.
  return {static_cast<float>(u[0]), static_cast<float>(u[1]), static_cast<float>(-u[0] - u[1])};
}

int GameManager::boardRadiusDistance(const Board& a, const Board& b) const {
  return boardRadiusDistance(a.arrayRef, b.arrayRef);
}

int GameManager::boardRadiusDistance(std::array<int, 2> a, std::array<int, 2> b) const {
  if (boardType == BoardType::Hexagon) {
    // The largest of the three differences is the number of steps. For (2,2) and (3,2) the vectors
    // are (2,1,-3) and (3,0,-3), which gives 1: they are neighbours.
    const engine::Vector3 ca = hexGetCalcVector(a), cbv = hexGetCalcVector(b);
    return static_cast<int>(std::max({std::fabs(ca.x - cbv.x), std::fabs(ca.y - cbv.y), std::fabs(ca.z - cbv.z)}));
  }
  const int dx = std::abs(a[0] - b[0]), dy = std::abs(a[1] - b[1]);
  // The larger of the two differences decides, so a diagonal step counts as 1 and cells at equal
  // distance form a square ring: from (0,0) to (2,3) is 3.
  return std::max(dx, std::max(dy, std::abs(dx - dy)));
}

// Goes through the whole board and keeps the cells at exactly this distance; a distance of 0 gives
// the cell itself.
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
  // Rings are added from the nearest outward, so the result is sorted by distance. It is empty
  // when distMin is above distMax.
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

// Null for a code outside the list, and also when the kind's component has gone, so callers test
// the result.
PieceDefinition* GameManager::pieceType(int index) const {
  return index >= 0 && index < static_cast<int>(pieceTypes.size()) ? pieceTypes[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

PanelDefinition* GameManager::panelType(int index) const {
  return index >= 0 && index < static_cast<int>(panelTypes.size()) ? panelTypes[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

void GameManager::resetStatics() {
  // awake and start set mee and the star flags for a new board but leave the score and the move
  // count alone; they go back to zero here.
  mee = nullptr;
  gamePaused = false;
  score = 0;
  scoreToShow = 0;
  moves = 0;
  MinWidth = MaxWidth = MinHeight = MaxHeight = 0;
  starOne = starTwo = starThree = true;
  PlayerMadeAMoveCheck = false;
}
